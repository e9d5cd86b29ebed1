#pragma once
// Turns a host's real clock into frame steps of the director's interval. After a stall (a dragged
// window, a slow disk) it catches up a few steps at most and then goes on from now; after a
// restart (the app back from the background) it owes nothing, however long the app was away.
namespace host {

class FramePacer {
public:
    static constexpr int kMaxCatchUpSteps = 4;

    /// Counts from `now` (seconds of the host's clock) with no step owed.
    void restart(double now);
    /// The steps of `step` seconds due by `now`, at most kMaxCatchUpSteps; they count as run.
    /// The first call starts the count.
    int take(double now, double step);
    /// Seconds from the last take() until the next step falls due; 0 when one is due already.
    double untilNext(double step) const;

private:
    double m_last = 0;
    double m_owed = 0;
    bool m_started = false;
};

} // namespace host
