// What SDL's browser back end calls but does not bring along itself: the audio
// context's resume at the first touch or key, and calls into the wasm's table.
mergeInto(LibraryManager.library, {
  bugstage_web_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  bugstage_web_deps: function () {},
});
