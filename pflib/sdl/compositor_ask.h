// Whether a compositor that paces its clients has asked for the window's next picture yet.
#pragma once

namespace sdlbackend {

// Times are milliseconds of the event pump's clock. Where no compositor paces the window, every picture
// is wanted at once.
class CompositorAsk {
  public:
    // A compositor that never answers (one that stops asking for a hidden window, or forgets) still gets
    // a picture this often, so the window can never stay stale for good.
    static constexpr double kGiveUpMs = 1000.0;

    void Start(bool paced) {
        *this = CompositorAsk();
        mPaced = paced;
    }
    bool Paced() const { return mPaced; }
    // A picture went to the compositor with a request for the next ask.
    void OnPresented(double nowMs) {
        mWaiting = true;
        mPresentedMs = nowMs;
    }
    void OnAsked() { mWaiting = false; }
    bool Wants(double nowMs) const { return !mPaced || !mWaiting || nowMs >= mPresentedMs + kGiveUpMs; }
    // Not asked for this long: the compositor is not showing the window (hidden, minimised, another
    // workspace), and the game sleeps as for a window no one can see.
    static constexpr double kSilentMs = 250.0;
    bool Silent(double nowMs) const { return mPaced && mWaiting && nowMs >= mPresentedMs + kSilentMs; }

  private:
    bool mPaced = false;
    bool mWaiting = false;
    double mPresentedMs = 0.0;
};

} // namespace sdlbackend
