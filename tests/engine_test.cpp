// The engine's promises: the tick order, timers, removal during a pass,
// deactivation, and queries that agree with a plain look at every entity.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "support/fakes.h"

namespace bs {
namespace {

std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Logs every handler with its kind's name.
class Logger : public Entity {
public:
    std::function<void(Logger&)> onUpdateDo;
    std::function<void(Logger&, Entity&)> onContactDo;
    std::function<void(Logger&)> onTimerDo;
    void onEarlyUpdate() override { note(kindName() + ".early"); }
    void onTimer(int t) override {
        note(kindName() + ".timer" + std::to_string(t));
        if (onTimerDo) onTimerDo(*this);
    }
    void onUpdate() override {
        note(kindName() + ".update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onContact(Entity& o) override {
        note(kindName() + ".contact:" + o.kindName());
        if (onContactDo) onContactDo(*this, o);
    }
    void onLateUpdate() override { note(kindName() + ".late"); }
    void onDraw(Canvas&) override { note(kindName() + ".draw"); }
    void onBack() override { note(kindName() + ".back"); }
    void onTap(int i) override { note(kindName() + ".tap" + std::to_string(i)); }
    void onSceneEnd() override { note(kindName() + ".sceneEnd"); }
};

class Plain : public Entity {};

// Draws as its own tag, so that a frame's drawing order can be read back.
class Tagged : public Entity {
public:
    int tag = 0;
    void onDraw(Canvas& canvas) override { canvas.text(std::to_string(tag), x(), y(), {}); }
};

// Writes layers among the texts, as "layer<sprite>".
class OrderCanvas : public testing::RecordingCanvas {
public:
    bool pixels = true;
    void layer(int number, double, double, double) override {
        texts.push_back("layer" + std::to_string(number));
    }
    bool drawsPixels() const override { return pixels; }
};

struct EngineFixture : ::testing::Test {
    SpriteCatalogue sprites;
    testing::MuteAudio audio;
    testing::RecordingCanvas canvas;
    std::unique_ptr<Game> game;
    std::vector<std::string> log;
    int block = -1, small = -1;

    void SetUp() override {
        gLog = &log;
        Sprite b;
        b.name = "block";
        b.width = b.height = 32;
        b.originX = b.originY = 16;
        b.box = {-16, -16, 16, 16};
        b.frames.resize(4, Image{32, 32, std::vector<uint32_t>(32 * 32)});
        block = sprites.add(b);
        Sprite s = b;
        s.name = "small";
        s.box = {-4, -6, 8, 10};  // off-centre, to catch mirroring faults
        small = sprites.add(s);
        game = std::make_unique<Game>(sprites, audio, 7);
        KindRegistry& k = game->kinds();
        k.group("wall");
        k.add<Logger>("brickish", "wall");
        k.add<Plain>("stoneish", "wall");
        k.group("mob");
        k.add<Logger>("walker", "mob", {.contacts = {"wall"}, .back = true});
        k.add<Logger>("ctl", "", {.back = true});
        k.add<Plain>("plain");
        k.add<Plain>("plainwall", "wall");
        k.group("looks");
        k.group("lookalike", "looks");
        k.add<Plain>("mimic", "mob", {.groups = {"lookalike"}});
        k.add<Tagged>("tagged");
        EXPECT_TRUE(k.finalize().empty());
    }
    void TearDown() override { gLog = nullptr; }

    Scene& scene() { return game->scene(); }
    void startEmpty(
        double w = 2000, double h = 1000, std::function<void(Scene&)> build = [](Scene&) {}) {
        game->setSceneBuilder([=](const std::string&, Scene& s) {
            s.setSize(w, h);
            build(s);
            return true;
        });
        ASSERT_TRUE(game->start("test"));
    }
    void tick(RawInput raw = {}) { game->tick(raw, canvas); }
    Entity* make(const char* kind, double x, double y, int sprite) {
        Entity* e = scene().create(kind, x, y);
        e->setSprite(sprite);
        return e;
    }
};

TEST_F(EngineFixture, PhasesRunInTheTickOrder) {
    startEmpty();
    Entity* w = make("walker", 100, 100, block);
    make("brickish", 150, 100, block);  // 18 px apart after the walker's motion step
    w->speed = 20;  // built-in motion brings the walker into the brick before contacts
    w->direction = 0;
    w->setTimer(3, 1);
    log.clear();
    tick();
    const std::vector<std::string> want = {
        "walker.early",  "brickish.early",  "walker.timer3",
        "walker.update", "brickish.update", "walker.contact:brickish",
        "walker.late",   "brickish.late",   "walker.draw",
        "brickish.draw"};  // the later one over
    EXPECT_EQ(log, want);
    EXPECT_DOUBLE_EQ(w->x(), 120);
}

TEST_F(EngineFixture, EntityMadeDuringAPhaseJoinsTheLaterPhases) {
    startEmpty();
    auto* maker = as<Logger>(make("walker", 100, 100, block));
    maker->onUpdateDo = [&](Logger& self) {
        if (!self.scene().all("ctl").empty()) return;
        self.scene().create("ctl", 500, 500);
    };
    log.clear();
    tick();
    const std::vector<std::string> want = {"walker.early", "walker.update", "walker.late",
                                           "ctl.late",     "walker.draw",   "ctl.draw"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineFixture, TimersFireInTheNthTickAndMayRestart) {
    startEmpty();
    Entity* e = make("ctl", 0, 0, -1);
    e->setTimer(0, 2);
    e->setTimer(1, 1);
    std::vector<std::pair<int, std::string>> fired;
    for (int t = 1; t <= 3; ++t) {
        log.clear();
        tick();
        for (auto& l : log)
            if (l.find("timer") != std::string::npos) fired.push_back({t, l});
    }
    const std::vector<std::pair<int, std::string>> want = {{1, "ctl.timer1"}, {2, "ctl.timer0"}};
    EXPECT_EQ(fired, want);
    EXPECT_EQ(e->timer(0), 0);
}

TEST_F(EngineFixture, RemovalDuringAPassTakesEffectAtOnce) {
    startEmpty();
    auto* first = as<Logger>(make("walker", 100, 100, block));
    Entity* victim = make("brickish", 300, 100, block);
    const EntityRef ref = victim->ref();
    bool seenAfter = true;
    first->onUpdateDo = [&](Logger& self) {
        Entity* v = self.scene().find(ref);
        if (!v) return;
        v->remove();
        seenAfter = self.scene().firstAtPoint(300, 100, self.scene().kindId("wall")) != nullptr;
    };
    log.clear();
    tick();
    EXPECT_FALSE(seenAfter);
    EXPECT_EQ(std::count(log.begin(), log.end(), "brickish.update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "brickish.early"), 1);
    EXPECT_EQ(scene().find(ref), nullptr);
    EXPECT_EQ(scene().count("wall"), 0);
}

// Removal and deactivation during the contact phase take effect at once too: the
// entity gone gets no further contact handler, and no one else's handler meets it.
TEST_F(EngineFixture, RemovalAndDeactivationDuringTheContactPhaseTakeEffectAtOnce) {
    // What A does when it meets brick 1, the first of the two it overlaps.
    enum What {
        RemoveIt,
        RemoveTheNextOne,
        RemoveSelf,
        RemoveTheOtherToucher,
        DeactivateTheNextOne,
        DeactivateSelf,
    };
    struct Case {
        What what;
        std::vector<std::string> contacts;  // toucher > touched, in the order run
    };
    const Case cases[] = {
        {RemoveIt, {"A>1", "A>2", "B>2"}},
        {RemoveTheNextOne, {"A>1", "B>1"}},  // A's own list of overlaps held brick 2
        {RemoveSelf, {"A>1", "B>1", "B>2"}},
        {RemoveTheOtherToucher, {"A>1", "A>2"}},
        {DeactivateTheNextOne, {"A>1", "B>1"}},
        {DeactivateSelf, {"A>1", "B>1", "B>2"}},
    };
    for (const Case& c : cases) {
        startEmpty();
        // Two touchers over two bricks, all overlapping, off the index's cell lines.
        auto* a = static_cast<Logger*>(make("walker", 100, 100, block));
        auto* b = static_cast<Logger*>(make("walker", 104, 100, block));
        Entity* brick1 = make("brickish", 110, 100, block);
        Entity* brick2 = make("brickish", 114, 100, block);
        std::map<const Entity*, std::string> names = {
            {a, "A"}, {b, "B"}, {brick1, "1"}, {brick2, "2"}};
        std::vector<std::string> contacts;
        auto record = [&](Logger& self, Entity& other) {
            contacts.push_back(names[&self] + ">" + names[&other]);
        };
        b->onContactDo = record;
        a->onContactDo = [&](Logger& self, Entity& other) {
            record(self, other);
            if (&other != brick1) return;
            if (c.what == RemoveIt) brick1->remove();
            if (c.what == RemoveTheNextOne) brick2->remove();
            if (c.what == RemoveSelf) self.remove();
            if (c.what == RemoveTheOtherToucher) b->remove();
            if (c.what == DeactivateTheNextOne) self.scene().deactivateAllExcept({a, b, brick1});
            if (c.what == DeactivateSelf) self.scene().deactivateAllExcept({b, brick1, brick2});
        };
        tick();
        EXPECT_EQ(contacts, c.contacts) << c.what;
    }
}

TEST_F(EngineFixture, DeactivatedEntitiesGetNothingUntilReactivated) {
    startEmpty(4000, 1000);
    Entity* keep = make("walker", 100, 100, block);
    Entity* near = make("brickish", 600, 100, block);
    Entity* far = make("brickish", 3000, 100, block);
    Entity* ctl = make("ctl", 3000, 900, -1);  // boxless: found by its origin
    scene().deactivateAllExcept({keep});
    EXPECT_EQ(scene().count("wall"), 0);
    EXPECT_EQ(scene().firstAtPoint(600, 100, scene().kindId("wall")), nullptr);
    log.clear();
    tick(RawInput{.back = true});
    for (auto& l : log) EXPECT_EQ(l.rfind("walker", 0), 0u) << l;

    // At least partly inside counts: the brick at 600 spans 584..616.
    scene().activateInside({0, 0, 585, 200});
    EXPECT_TRUE(near->active());
    EXPECT_FALSE(far->active());
    scene().activateInside({2000, 800, 3500, 950});
    EXPECT_TRUE(ctl->active());
    EXPECT_FALSE(far->active());
    scene().activate("wall");
    EXPECT_TRUE(far->active());
    EXPECT_EQ(scene().count("wall"), 2);
}

TEST_F(EngineFixture, KindTreeGroupsAndParents) {
    startEmpty();
    Entity* b = make("brickish", 0, 0, block);
    EXPECT_TRUE(b->is("wall"));
    EXPECT_TRUE(b->is("brickish"));
    EXPECT_FALSE(b->is("mob"));
    EXPECT_TRUE(b->parentIs("wall"));
    EXPECT_FALSE(b->parentIs("brickish"));

    // A further group joins the kind to that group and its ancestors; its parent stays.
    Entity* m = make("mimic", 300, 300, block);
    for (const char* g : {"mimic", "mob", "lookalike", "looks"}) EXPECT_TRUE(m->is(g)) << g;
    EXPECT_FALSE(m->is("wall"));
    EXPECT_TRUE(m->parentIs("mob"));
    EXPECT_FALSE(m->parentIs("lookalike"));
    EXPECT_EQ(scene().count("looks"), 1);
    EXPECT_EQ(scene().firstAtPoint(300, 300, "lookalike"), m);
    EXPECT_EQ(scene().all("mob").size(), 1u);
}

// Mistakes in the declarations are found all at once when the tree is finalized,
// so that the game can refuse to start with them.
TEST(KindDeclarations, ProblemsAreReportedOneLineEach) {
    struct Case {
        const char* what;
        std::function<void(KindRegistry&)> declare;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"sound", [](KindRegistry& k) { k.add<Plain>("dirt", "wall"); }, {}},
        {"unknown parent",
         [](KindRegistry& k) { k.add<Plain>("mud", "wal"); },
         {"kind 'mud': no parent kind 'wal' declared before it"}},
        {"parent declared after",
         [](KindRegistry& k) {
             k.add<Plain>("ice", "cold");
             k.group("cold");
         },
         {"kind 'ice': no parent kind 'cold' declared before it"}},
        {"declared twice",
         [](KindRegistry& k) {
             k.add<Plain>("dirt", "wall");
             k.add<Logger>("dirt");
         },
         {"kind 'dirt' is declared twice"}},
        {"unknown contact group",
         [](KindRegistry& k) {
             k.add<Plain>("eater", "", {.contacts = {"wall", "hart"}});
         },
         {"kind 'eater': no contact group 'hart'"}},
    };
    for (const Case& c : cases) {
        KindRegistry k;
        k.group("wall");
        c.declare(k);
        EXPECT_EQ(k.finalize(), c.problems) << c.what;
    }
}

// A name the code spells that no kind bears, or an entity taken for a class it is
// not, stops the program with one line rather than read the wrong thing.
using KindFaultsDeathTest = EngineFixture;
TEST_F(KindFaultsDeathTest, UnknownNamesAndWrongClassesStopTheGame) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    startEmpty();
    Entity* b = make("brickish", 0, 0, block);
    EXPECT_DEATH(scene().count("wal"), "bugstage: fault: no kind is named 'wal'");
    EXPECT_DEATH(b->is("wal"), "no kind is named 'wal'");
    EXPECT_DEATH(b->parentIs("wal"), "no kind is named 'wal'");
    EXPECT_DEATH(scene().create("brickishh", 0, 0), "no kind is named 'brickishh'");
    EXPECT_DEATH(as<Plain>(*b), "an entity of kind 'brickish' taken for class");
}

TEST_F(EngineFixture, AnEntityTakenAsItsClass) {
    startEmpty();
    Entity* b = make("brickish", 0, 0, block);
    EXPECT_EQ(&as<Logger>(*b), b);
    EXPECT_EQ(as<Logger>(b), b);
    EXPECT_EQ(as<Logger>(static_cast<Entity*>(nullptr)), nullptr);  // nothing found stays nothing
    const Entity& c = *b;
    EXPECT_EQ(&as<Logger>(c), b);
    // A pure group makes nothing: creation answers null, and the caller checks.
    EXPECT_EQ(scene().create("wall", 0, 0), nullptr);
    EXPECT_EQ(scene().create(kNoKind, 0, 0), nullptr);
    EXPECT_EQ(scene().create<Logger>("wall", 0, 0), nullptr);
}

// Made in another's place: the new entity makes itself as always, then takes the
// old one's look (all of it, or only its shape), and the old one is gone.
TEST_F(EngineFixture, ReplaceMakesAKindInAnothersPlace) {
    struct Case {
        Scene::Carry carry;
        bool wholeLook;
    };
    for (const Case c :
         {Case{Scene::Carry::Look, true}, Case{Scene::Carry::SpriteAndScales, false}}) {
        SCOPED_TRACE(c.wholeLook ? "the whole look" : "sprite and scales");
        startEmpty();
        Entity* old = make("brickish", 300.5, 200.5, small);
        old->setScale(-2, 1.5);
        old->setRotation(30);
        old->tint = {10, 20, 30};
        old->alpha = 0.5;
        old->depth = 7;
        old->frame = 2;
        const EntityRef oldRef = old->ref();
        const Box oldBox = old->box();
        Entity* made = scene().replace(*old, scene().kindId("walker"), c.carry);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->kindName(), "walker");
        EXPECT_EQ(made->x(), 300.5);
        EXPECT_EQ(made->y(), 200.5);
        EXPECT_EQ(made->sprite(), small);
        EXPECT_EQ(made->xscale(), -2);
        EXPECT_EQ(made->yscale(), 1.5);
        EXPECT_EQ(made->depth, 7);
        EXPECT_EQ(made->rotation(), c.wholeLook ? 30 : 0);
        EXPECT_TRUE(made->tint == (c.wholeLook ? Color{10, 20, 30} : kWhite));
        EXPECT_EQ(made->alpha, c.wholeLook ? 0.5 : 1);
        EXPECT_EQ(made->frame, c.wholeLook ? 2 : 0);
        if (c.wholeLook) {
            EXPECT_EQ(made->box().left, oldBox.left);
            EXPECT_EQ(made->box().bottom, oldBox.bottom);
        }
        // The old one is gone at once; the index finds the new one in its place.
        EXPECT_EQ(scene().find(oldRef), nullptr);
        EXPECT_EQ(scene().count("brickish"), 0);
        EXPECT_EQ(scene().firstAtPoint(300.5, 200.5, kAnyKind), made);
    }
}

TEST_F(EngineFixture, ReplaceByAGroupMakesNothingAndKeepsTheOld) {
    startEmpty();
    Entity* old = make("brickish", 300.5, 200.5, block);
    EXPECT_EQ(scene().replace(*old, scene().kindId("wall")), nullptr);
    EXPECT_FALSE(old->removed());
    EXPECT_EQ(scene().count("brickish"), 1);
}

TEST_F(EngineFixture, HalfOpenBoxesAndMirroredScale) {
    startEmpty();
    Entity* floor = make("plainwall", 100, 132, block);  // top edge at y 116
    Entity* hero = make("plain", 100, 100, block);       // bottom edge at y 116: flush
    EXPECT_FALSE(scene().meets(*hero, 0, 0, scene().kindId("wall")));
    EXPECT_TRUE(scene().meets(*hero, 0, 1, scene().kindId("wall")));
    EXPECT_EQ(scene().firstMeeting(*hero, 0, 1, scene().kindId("wall")), floor);
    Entity* s = make("plain", 50, 50, small);
    EXPECT_DOUBLE_EQ(s->box().left, 46);
    s->setScale(-2, 1);  // mirrored about the origin
    EXPECT_DOUBLE_EQ(s->box().left, 34);
    EXPECT_DOUBLE_EQ(s->box().right, 58);
    s->setRotation(90);  // box round the turned one
    EXPECT_NEAR(s->box().left, 50 - 6, 1e-9);
    EXPECT_NEAR(s->box().right, 50 + 10, 1e-9);
}

TEST_F(EngineFixture, SceneChangeHappensAfterTheTickThatAskedForIt) {
    int built = 0;
    game->setSceneBuilder([&](const std::string& name, Scene& s) {
        ++built;
        Entity* e = s.create("ctl", 0, 0);
        if (name == "one") e->setTimer(0, 1);
        return name == "one" || name == "two";
    });
    ASSERT_TRUE(game->start("one"));
    struct Goer : Entity {};
    log.clear();
    game->goTo("two");
    EXPECT_EQ(game->scene().name(), "one");
    tick();
    EXPECT_EQ(game->scene().name(), "two");
    EXPECT_EQ(built, 2);
    EXPECT_NE(std::find(log.begin(), log.end(), "ctl.sceneEnd"), log.end());
    EXPECT_FALSE(game->start("nowhere"));
}

TEST_F(EngineFixture, BackKeyAndTapsReachTheirEntities) {
    startEmpty(1280, 720);
    scene().camera = {0, 0, 1280, 720};
    make("ctl", 0, 0, -1);
    make("brickish", 640, 360, block);
    log.clear();
    RawInput raw;
    raw.back = true;
    raw.touchDown[2] = true;
    raw.touchX[2] = 645;
    raw.touchY[2] = 350;
    tick(raw);
    EXPECT_EQ(log.front(), "ctl.back");
    EXPECT_EQ(log[1], "brickish.tap2");
    log.clear();
    raw.back = false;
    tick(raw);  // held, not newly pressed: no second tap
    EXPECT_EQ(std::count(log.begin(), log.end(), "brickish.tap2"), 0);
}

// Every query against a plain look at every entity, on random scenes.
TEST_F(EngineFixture, QueriesAgreeWithAPlainScan) {
    startEmpty(3000, 1500);
    Rng rng(99);
    const char* kinds[] = {"brickish", "stoneish", "plain", "plainwall", "walker"};
    for (int i = 0; i < 600; ++i) {
        Entity* e = make(kinds[rng.below(5)], rng.uniform(-100, 3100), rng.uniform(-100, 1600),
                         rng.oneIn(3) ? small : block);
        e->setScale(rng.uniform(-2, 2), rng.uniform(0.3, 2));
        if (rng.oneIn(5)) e->setRotation(rng.uniform(0, 360));
        if (rng.oneIn(6)) e->remove();
    }
    Entity* skipFar = make("plain", 1500, 700, block);
    scene().deactivateAllExcept({skipFar});
    scene().activateInside({0, 0, 2600, 1500});
    const KindId wall = scene().kindId("wall");
    // Move some after indexing, across cells.
    for (Entity* e : scene().everyEntity())
        if (rng.oneIn(4)) e->moveBy(rng.uniform(-300, 300), rng.uniform(-300, 300));

    auto scan = [&](const std::function<bool(Entity*)>& pred, KindId g) {
        std::vector<Entity*> out;
        for (Entity* e : scene().everyEntity())
            if (e->active() && game->kinds().isA(e->kind(), g) && pred(e)) out.push_back(e);
        return out;
    };
    for (int q = 0; q < 300; ++q) {
        const double x = rng.uniform(-200, 3200), y = rng.uniform(-200, 1700);
        const KindId g = rng.oneIn(2) ? wall : kAnyKind;
        const Box area{x, y, x + rng.uniform(1, 400), y + rng.uniform(1, 400)};
        EXPECT_EQ(scene().inBox(area, g),
                  scan([&](Entity* e) { return e->box().overlaps(area); }, g));
        EXPECT_EQ(scene().atPoint(x, y, g),
                  scan([&](Entity* e) { return e->box().contains(x, y); }, g));
        const double r = rng.uniform(1, 200);
        EXPECT_EQ(scene().inCircle(x, y, r, g),
                  scan(
                      [&](Entity* e) {
                          const Box& b = e->box();
                          if (b.empty()) return false;
                          const double px = std::clamp(x, b.left, b.right);
                          const double py = std::clamp(y, b.top, b.bottom);
                          return (px - x) * (px - x) + (py - y) * (py - y) < r * r;
                      },
                      g));
        const double x2 = x + rng.uniform(-500, 500), y2 = y + rng.uniform(-500, 500);
        auto onSeg = [&](Entity* e) {
            // Dense sampling stands in for exact clipping; boxes are far larger than a step.
            for (int i = 0; i <= 4000; ++i) {
                const double t = i / 4000.0;
                if (e->box().contains(x + (x2 - x) * t, y + (y2 - y) * t)) return true;
            }
            return false;
        };
        for (Entity* e : scan(onSeg, g)) {
            auto got = scene().onLine(x, y, x2, y2, g);
            EXPECT_NE(std::find(got.begin(), got.end(), e), got.end());
        }
        Entity* nearest = nullptr;
        double best = 1e300;
        for (Entity* e : scan([](Entity*) { return true; }, g)) {
            const double d = (e->x() - x) * (e->x() - x) + (e->y() - y) * (e->y() - y);
            if (d < best) best = d, nearest = e;
        }
        EXPECT_EQ(scene().nearest(x, y, g), nearest);
        EXPECT_EQ(scene().count(g), static_cast<int>(scan([](Entity*) { return true; }, g).size()));
    }
    for (Entity* e : scene().all(kAnyKind)) {
        auto meetScan =
            scan([&](Entity* o) { return o != e && o->box().overlaps(e->boxAt(3, 1)); }, wall);
        EXPECT_EQ(scene().meets(*e, 3, 1, wall), !meetScan.empty());
        EXPECT_EQ(scene().firstMeeting(*e, 3, 1, wall),
                  meetScan.empty() ? nullptr : meetScan.front());
    }
}

// Many entities in one cell, some reaching over several cells, leave it in a
// random order while others move in and out: every query still finds exactly the
// ones that are left.
TEST_F(EngineFixture, CrowdedCellKeepsItsEntitiesRightAsTheyLeave) {
    startEmpty(1000, 600);
    Rng rng(5);
    std::vector<Entity*> crowd;
    for (int i = 0; i < 400; ++i) {
        Entity* e = make(rng.oneIn(2) ? "plainwall" : "plain", 100 + rng.uniform(0, 20),
                         100 + rng.uniform(0, 20), block);
        if (rng.oneIn(4)) e->setScale(rng.uniform(2, 6), rng.uniform(2, 6));
        crowd.push_back(e);
    }
    const Box everywhere{-1e6, -1e6, 1e6, 1e6};
    auto left = [&] {
        std::vector<Entity*> out;
        for (Entity* e : crowd)
            if (!e->removed()) out.push_back(e);
        return out;
    };
    while (!crowd.empty()) {
        const size_t i = rng.below(static_cast<int>(crowd.size()));
        if (rng.oneIn(3)) {
            crowd[i]->moveBy(rng.uniform(-150, 150), rng.uniform(-150, 150));
        } else {
            crowd[i]->remove();
            crowd.erase(crowd.begin() + static_cast<long>(i));
        }
        EXPECT_EQ(scene().inBox(everywhere, kAnyKind), left());
        if (!crowd.empty()) {
            const Entity* e = crowd[rng.below(static_cast<int>(crowd.size()))];
            const std::vector<Entity*> there = scene().atPoint(e->x(), e->y(), kAnyKind);
            EXPECT_NE(std::find(there.begin(), there.end(), e), there.end());
        }
    }
}

// The passes walk short lists of their own; reactivation and timers started while
// a pass runs must still follow creation order: later ones join, earlier ones wait.
TEST_F(EngineFixture, PassesFollowCreationOrderWhileTheirMembersChange) {
    startEmpty();
    Entity* early = make("walker", 100, 700, block);
    auto* middle = static_cast<Logger*>(make("ctl", 500, 700, -1));
    Entity* late = make("brickish", 900, 700, block);
    scene().deactivateAllExcept({middle});
    tick();  // the lists drop the two

    middle->onUpdateDo = [&](Logger&) {
        scene().activate("mob");
        scene().activate("wall");
        middle->onUpdateDo = nullptr;
    };
    log.clear();
    tick();
    const std::vector<std::string> updates = {"ctl.update", "brickish.update"};
    std::vector<std::string> got;
    for (auto& l : log)
        if (l.ends_with(".update")) got.push_back(l);
    EXPECT_EQ(got, updates);
    EXPECT_EQ(std::count(log.begin(), log.end(), "walker.late"), 1);

    // A timer started during the timer pass counts down in it only if its entity
    // comes later; an inactive entity's timers stand still.
    middle->setTimer(0, 1);
    middle->onTimerDo = [&](Logger&) {
        early->setTimer(1, 1);
        late->setTimer(2, 1);
    };
    log.clear();
    tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "brickish.timer2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "walker.timer1"), 0);
    EXPECT_EQ(early->timer(1), 1);
    scene().deactivateAllExcept({middle});
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(early->timer(1), 1);
    scene().activate("mob");
    log.clear();
    tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "walker.timer1"), 1);
}

// The drawing order is kept from frame to frame; whatever changes between frames
// (depths, newcomers, removals, deactivation, few or many at once), each frame
// must come out as a full sort would put it: deepest first, then by creation,
// layers behind entities of their own depth.
TEST_F(EngineFixture, DrawingOrderFollowsEveryChangeBetweenFrames) {
    startEmpty();
    OrderCanvas order;
    Rng rng(5);
    std::vector<Tagged*> made;
    int nextTag = 0;
    const auto makeTagged = [&] {
        auto* e = static_cast<Tagged*>(scene().create("tagged", rng.uniform(10, 1990), 300));
        e->tag = nextTag++;
        e->depth = rng.below(6) - 2;
        made.push_back(e);
    };
    for (int i = 0; i < 40; ++i) makeTagged();
    scene().addLayer({.sprite = block, .depth = 1});
    scene().addLayer({.sprite = small, .depth = 10000});

    // cut > 0: only entities left of x = cut stay active.
    struct Frame {
        int depthChanges, newcomers, removals;
        double cut;
    };
    const Frame frames[] = {{0, 0, 0, 0},    {1, 0, 0, 0},    {3, 2, 1, 0},
                            {0, 0, 0, 1500}, {30, 0, 0, 0},   {0, 25, 0, 0},
                            {2, 1, 3, 1000}, {0, 0, 0, 2000}, {0, 0, 0, 0}};
    for (const Frame& f : frames) {
        for (int i = 0; i < f.depthChanges; ++i)
            made[rng.below(static_cast<int>(made.size()))]->depth = rng.below(6) - 2;
        for (int i = 0; i < f.newcomers; ++i) makeTagged();
        for (int i = 0; i < f.removals; ++i)
            made[rng.below(static_cast<int>(made.size()))]->remove();
        if (f.cut > 0) {
            scene().activate("tagged");
            scene().deactivateAllExcept({});
            scene().activateInside({0, 0, f.cut, 1000});
        }
        std::erase_if(made, [](Tagged* e) { return e->removed(); });
        made[0]->visible = !made[0]->visible;
        game->tick({}, order);

        std::vector<Tagged*> want;
        for (Tagged* e : made)
            if (e->active() && e->visible) want.push_back(e);
        std::stable_sort(want.begin(), want.end(),
                         [](Tagged* a, Tagged* b) { return a->depth > b->depth; });
        std::vector<std::string> expected;
        bool deepLayer = false, nearLayer = false;
        for (Tagged* e : want) {
            if (!deepLayer) expected.push_back("layer" + std::to_string(small)), deepLayer = true;
            if (!nearLayer && e->depth <= 1)
                expected.push_back("layer" + std::to_string(block)), nearLayer = true;
            expected.push_back(std::to_string(e->tag));
        }
        if (!nearLayer) expected.push_back("layer" + std::to_string(block));
        EXPECT_EQ(order.texts, expected);
    }
}

// A canvas that draws nothing gets every drawing handler in creation order: no
// order needs working out when nothing will be seen.
TEST_F(EngineFixture, ACanvasThatDrawsNothingGetsTheHandlersInCreationOrder) {
    startEmpty();
    OrderCanvas measuring;
    measuring.pixels = false;
    for (int i = 0; i < 5; ++i) {
        auto* e = static_cast<Tagged*>(scene().create("tagged", 100 + 50 * i, 300));
        e->tag = i;
        e->depth = i;  // each one in front of the one before
    }
    scene().addLayer({.sprite = block});
    game->tick({}, measuring);
    EXPECT_EQ(measuring.texts, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    OrderCanvas drawing;
    game->tick({}, drawing);
    EXPECT_EQ(drawing.texts,
              (std::vector<std::string>{"layer" + std::to_string(block), "4", "3", "2", "1", "0"}));
}

}  // namespace
}  // namespace bs
