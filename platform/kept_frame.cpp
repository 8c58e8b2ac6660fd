// Watching the first swaps to learn whether the back buffer survives them.
#include "platform/kept_frame.h"

void KeptFrameProbe::observe(const std::vector<std::uint8_t>& before,
                             const std::vector<std::uint8_t>& after) {
    if (verdict_ == NotKept) return;
    if (after != before) {
        // Changed by the swap: flipped, exchanged or cleared. One sight of it is enough.
        verdict_ = NotKept;
        return;
    }
    if (verdict_ == Kept) return;
    // Only a frame unlike the two before it proves anything: a swap that rotates two or three
    // buffers hands back one of those, which looks kept when they are alike.
    const bool news = !olderBefore_.empty() && before != lastBefore_ && before != olderBefore_;
    if (news && ++evidence_ >= evidenceNeeded)
        verdict_ = Kept;
    else if (++frames_ >= framesWatched)
        verdict_ = NotKept;
    olderBefore_.swap(lastBefore_);
    lastBefore_ = before;
}

bool KeptFrameProbe::wantsFrame() {
    if (verdict_ == Undecided) return true;
    if (verdict_ == NotKept) return false;
    if (++sinceCheck_ < checkEvery) return false;
    sinceCheck_ = 0;
    return true;
}
