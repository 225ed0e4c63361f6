#include <emscripten.h>

#include <utility>

#include "app/desktop/MainLoop.h"

namespace desktop {

namespace {

// The page's loader (app/web) watches the save folder and stores it in the browser's database.
EM_JS(int, SavesChangedSinceStored, (), { return Module.savesChanged && Module.savesChanged() ? 1 : 0; });
EM_JS(void, StoreSaves, (), {
    Module.savesBeingStored = true;
    Module.persistSaves(function(problem) {
        Module.savesBeingStored = false;
        if (problem) console.error("microwave: the save could not be stored: " + problem);
    });
});
EM_JS(int, SavesBeingStored, (), { return Module.savesBeingStored ? 1 : 0; });
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.firstFrameDrawn) Module.firstFrameDrawn();
});

struct Loop {
    std::function<FrameResult()> frame;
    std::function<void()> finished;
    bool drawn = false;
    bool over = false;
};

void OneFrame(void* state) {
    auto& loop = *static_cast<Loop*>(state);
    // Every save reaches the browser's storage before the game goes on, or ends.
    if (SavesBeingStored()) return;
    if (loop.over) {
        // The page says the game has closed, as for any end of the program.
        emscripten_cancel_main_loop();
        emscripten_force_exit(0);
        return;
    }
    const FrameResult result = loop.frame();
    if (SavesChangedSinceStored()) StoreSaves();
    if (result == FrameResult::Drawn && !loop.drawn) {
        loop.drawn = true;
        TellPageFirstFrame();
    }
    if (result != FrameResult::Finished) return;
    loop.finished();
    loop.over = true;
}

}  // namespace

void RunMainLoop(bool, std::function<FrameResult()> frame, std::function<void()> finished) {
    // Lives as long as the page: the browser calls the loop after this function has returned. The
    // caller's stack is not kept (no simulated infinite loop): it unwinds as usual.
    static Loop loop;
    loop = {std::move(frame), std::move(finished)};
    emscripten_set_main_loop_arg(&OneFrame, &loop, 0, false);
}

}  // namespace desktop
