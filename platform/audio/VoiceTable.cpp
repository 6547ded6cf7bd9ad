/*
 * Mixes the submitted voices into one stereo buffer. Submit replaces each voice's wanted
 * parameters but keeps its play position, gain and filter state; Mix has Render resample a voice
 * into scratch_, filters it if asked, ramps its gain and adds it to the output. Status hands back
 * the position Render stored. Submit, Status and Mix each take mutex_, and Render relies on Mix
 * holding it.
 */
#include "platform/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace vk {

void VoiceTable::Submit(const std::vector<std::pair<std::uint64_t, VoiceParams>>& voices) {
    std::lock_guard lock(mutex_);
    const std::uint64_t stamp = ++submission_;
    for (const auto& [id, params] : voices) {
        auto [it, fresh] = voices_.try_emplace(id);
        Voice& v = it->second;
        // A new voice's serial is 0 and may equal the submitted one, hence the fresh test. Taking
        // the gain over at once starts the sound at its level instead of ramping from the old one.
        if (fresh || params.serial != v.status.serial) {
            v.status.serial = params.serial;
            v.status.frame = params.startFrame;
            v.status.ended = false;
            v.appliedGain = params.gain;
            v.filter.Reset();
        }
        v.params = params;
        v.seen = stamp;
    }
    // Ids left out of this submission still carry an older stamp; an empty list clears the table.
    std::erase_if(voices_, [stamp](const auto& kv) { return kv.second.seen != stamp; });
}

std::optional<VoiceStatus> VoiceTable::Status(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return std::nullopt;
    return it->second.status;
}

int VoiceTable::Render(Voice& v, int frames) {
    const AudioClip& clip = *v.params.clip;
    const long long n = clip.frames();
    const int ch = clip.channels();
    const std::int16_t* s = clip.samples().data();
    constexpr float kScale = 1.0f / 32768.0f;
    const double step = std::max(0.0, v.params.step);
    double pos = v.status.frame;
    int written = 0;
    for (; written < frames; ++written) {
        if (pos >= static_cast<double>(n)) {
            if (!v.params.loop) break;
            // With n = 100 and step 1.5, a looping voice at 99 moves to 100.5 and wraps to 0.5,
            // keeping the fraction.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        const long long i = static_cast<long long>(pos);
        long long j = i + 1;
        // The last frame blends towards frame 0 when looping, otherwise with itself, so j stays
        // inside the clip.
        if (j >= n) j = v.params.loop ? 0 : i;
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float l0 = s[i * ch] * kScale, l1 = s[j * ch] * kScale;
        const float left = l0 + (l1 - l0) * frac;
        float right = left;
        if (ch == 2) {
            const float r0 = s[i * ch + 1] * kScale, r1 = s[j * ch + 1] * kScale;
            right = r0 + (r1 - r0) * frac;
        }
        scratch_[static_cast<size_t>(written) * 2] = left;
        scratch_[static_cast<size_t>(written) * 2 + 1] = right;
        pos += step;
    }
    // Tested after the loop as well: a 4-frame clip at step 1 ends within a 4-frame buffer, not
    // one buffer later.
    if (!v.params.loop && pos >= static_cast<double>(n)) {
        v.status.ended = true;
        pos = static_cast<double>(n);
    }
    v.status.frame = pos;
    return written;
}

void VoiceTable::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (scratch_.size() < static_cast<size_t>(frames) * 2) scratch_.resize(static_cast<size_t>(frames) * 2);
    for (auto& [id, v] : voices_) {
        const VoiceParams& p = v.params;
        if (!p.active || v.status.ended || !p.clip || p.clip->frames() == 0) continue;
        const int got = Render(v, frames);
        if (p.lowPass) {
            // History from before the filter was switched off would otherwise leak into the new
            // sound.
            if (!v.filterWasOn) v.filter.Reset();
            v.filter.Configure(p.cutoffHz, p.resonanceQ, static_cast<float>(outputRate_));
            v.filter.Process(scratch_.data(), got, 2);
        }
        v.filterWasOn = p.lowPass;
        // Ramp to a new level across the buffer: a step change once a frame would click.
        const float from = v.appliedGain, to = p.gain;
        const float slope = got > 0 ? (to - from) / static_cast<float>(got) : 0.0f;
        for (int f = 0; f < got; ++f) {
            // Using f + 1 lands the last frame on the target: 0 to 1 over 4 frames gives 0.25,
            // 0.5, 0.75, 1.
            const float g = from + slope * static_cast<float>(f + 1);
            out[f * 2] += scratch_[static_cast<size_t>(f) * 2] * g;
            out[f * 2 + 1] += scratch_[static_cast<size_t>(f) * 2 + 1] * g;
        }
        v.appliedGain = to;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace vk
