#pragma once
// The stage controller `sys`: it builds the background and starts the music,
// resets the stage's part of the game record, keeps clouds drifting, draws the
// hearts and the bug banner, and plays out the death and clear sequences.
#include <string>

#include "bugs/bug_engine.h"
#include "state/actor.h"

namespace bs {

class StageController : public Actor {
public:
    int dead = 0;        // ticks since the hero ended
    int clouddelay = 0;  // ticks until the next cloud check
    int delay = 15;      // the bug engine's start delay once the bugs are armed

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;
    void onBack() override;
    void onSceneEnd() override { cleanUp(); }
    void onGameEnd() override { cleanUp(); }

    // Where play goes after a clear; `stage` has already moved past the cleared one.
    static std::string destinationAfterClear(const GameState& s);
    // Whether a clear now offers the rating prompt: once a run, never in the first
    // normal series, in the later series only from the fourth stage reached on.
    static bool offersRating(const GameState& s);
    // The stage list of a mode, where the leave prompt leads.
    static std::string listOf(int mode);

protected:
    // What custom play does its own way.
    virtual std::string nextSceneAfterClear() const { return destinationAfterClear(state()); }
    virtual bool ratingDue() const { return offersRating(state()); }
    virtual std::string leaveDestination() const { return listOf(state().mode); }

    // The set-up every stage in play begins with: a fresh seed, the background
    // and its clouds, the music (`bgm2` for an odd `musicNumber`, else `bgm1`),
    // the stage's part of the game record reset and the bugs off.
    void beginStage(int musicNumber);
    void cleanUp();
    void drawHearts(Canvas& canvas);
    void drawBugBanner(Canvas& canvas);

    BugEngine bugs;

private:
    void buildLayers();
    void makeClouds();
    void setUpBugs();
    void deathSequence();
    void cloudCheck();
    void clearSequence();
};

}  // namespace bs
