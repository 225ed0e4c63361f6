// Emscripten gives a program a made-up environment; one node runs from the command line gets the real
// one, as it would natively (the tests point saves and temporary folders through it).
Module['preRun'] = [].concat(Module['preRun'] || [], function() { Object.assign(ENV, process.env); });
