// Whether the back buffer still holds the frame just shown once the swap is done. A swap that
// copies (Mesa's software renderer on X11, among others) keeps it, and then a frame that
// differs from the last one only in a small box need draw only that box; a swap that flips
// or discards does not (nor one that keeps the colour but drops the depth). Nothing says
// which, so the first frames are watched: a few rows of colour and depth read back before
// and after each swap. Until the answer is certain it is no. Once it is yes, a
// frame now and then is checked again, in case the swaps change their ways (a driver that
// starts flipping, say): one frame found changed takes the yes back for good.
#pragma once

#include <cstdint>
#include <vector>

class KeptFrameProbe {
public:
    // The same rows of the frame read just before and just after its swap.
    void observe(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);
    bool deciding() const { return verdict_ == Undecided; }
    bool kept() const { return verdict_ == Kept; }
    // Whether the coming frame should be read back: every frame while deciding, every
    // checkEvery-th once kept, never once it is known not to be.
    bool wantsFrame();

    static constexpr int checkEvery = 60;

    // Frames that show the buffer kept while the picture changed, before it is believed.
    static constexpr int evidenceNeeded = 3;
    // Frames watched before giving up on a picture that never changes.
    static constexpr int framesWatched = 300;

private:
    enum Verdict { Undecided, Kept, NotKept };
    Verdict verdict_ = Undecided;
    int evidence_ = 0;
    int frames_ = 0;
    int sinceCheck_ = 0;
    std::vector<std::uint8_t> lastBefore_, olderBefore_;
};
