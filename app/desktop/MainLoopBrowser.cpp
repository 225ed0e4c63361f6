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
EM_JS(void, TellPageGameOver, (), {
    if (Module.gameOver) Module.gameOver();
});

struct Loop {
    std::function<FrameResult()> frame;
    std::function<void()> finished;
};

void OneFrame(void* state) {
    auto& loop = *static_cast<Loop*>(state);
    // Every save reaches the browser's storage before the game goes on.
    if (SavesBeingStored()) return;
    const FrameResult result = loop.frame();
    if (SavesChangedSinceStored()) StoreSaves();
    if (result != FrameResult::Finished) return;
    emscripten_cancel_main_loop();
    loop.finished();
    TellPageGameOver();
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
