// The headless platform: events from the test's queue, the test's clock, recorded requests.
#include "pflib/headless/state.h"
#include "pflib/window_manager_internal.h"

// One function-local platform serves the whole program. The methods here keep their data in
// headless::GetState(), so Reset puts the platform back to its defaults without touching this
// object.
TPlatform* TPlatform::GetInstance() {
    static TPlatform platform;
    return &platform;
}

void TPlatform::SetDisplay(int width, int height, bool fullscreen) {
    headless::State& state = headless::GetState();
    state.displayWidth = width;
    state.displayHeight = height;
    state.displayFullscreen = fullscreen;
}

void TPlatform::SetWindowTitle(const str& title) {
    headless::GetState().title = title.std();
}

// A caller may pass null for any value it does not need; before the first SetDisplay the sizes are
// 0.
void TPlatform::GetDisplay(int* width, int* height, bool* fullscreen) {
    const headless::State& state = headless::GetState();
    if (width) {
        *width = state.displayWidth;
    }
    if (height) {
        *height = state.displayHeight;
    }
    if (fullscreen) {
        *fullscreen = state.displayFullscreen;
    }
}

// Hands out the front of the queue. The result is false both when kExit is made up here and when a
// queued event is itself of type kExit.
bool TPlatform::GetEvent(TEvent* event) {
    if (!event) {
        return false;
    }
    headless::State& state = headless::GetState();
    // An asked-for exit and a spent script both end the game loop, so a test can never hang in it.
    if (!state.exitRequested && state.events.empty() && state.source) {
        // The made event goes through the queue, so its time is applied below just as for a pushed
        // one.
        headless::QueuedEvent made;
        if (state.source(made.event, made.timed, made.atMs)) {
            state.events.push_back(made);
        }
    }
    if (state.exitRequested || state.events.empty()) {
        *event = TEvent();
        event->type = TEvent::kExit;
        return false;
    }
    const headless::QueuedEvent next = state.events.front();
    state.events.pop_front();
    // The clock moves when the event is taken, not when it is pushed: with the clock at 0, an
    // event queued for 500 leaves Timer at 0 until this call.
    if (next.timed) {
        state.clockMs = next.atMs;
    }
    *event = next.event;
    return event->type != TEvent::kExit;
}

uint32_t TPlatform::Timer() {
    return headless::GetState().clockMs;
}

void TPlatform::OpenBrowser(const str& url) {
    headless::GetState().urls.push_back(url.std());
}

// Returns to its caller. The next GetEvent gives kExit even if events are still queued, and the
// request stands until Reset.
void TPlatform::Exit(int /*code*/) {
    headless::State& state = headless::GetState();
    state.exitRequested = true;
    ++state.exitRequests;
}

// Runs step at least once, and end once after step first returns false.
void TPlatform::RunFrames(bool (*step)(void*), void (*end)(void*), void* context) {
    while (step(context)) {
    }
    end(context);
}

TWindowManager* TPlatform::GetWindowManager() {
    return TWindowManager::GetInstance();
}

int PlayFirstExec(void* /*instance*/, void* /*previousInstance*/, const char* commandLine, int /*showFlag*/,
                  TGameMain gameMain, bool /*flag*/) {
    if (gameMain) {
        gameMain(TPlatform::GetInstance(), str(commandLine));
    }
    // Windows go here, after the game returns, rather than being left to the destruction of
    // statics.
    TWindowManager::GetInstance()->DestroyAllWindows();
    return 0;
}
