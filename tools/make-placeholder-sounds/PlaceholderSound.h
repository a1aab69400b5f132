#pragma once
// The placeholder sounds: one short sound per event path, made from the path alone, so that the same
// table always gives the same files and no two events sound alike. UI events are clicks and blips,
// bird events chirps (the pitch follows the path, so every species calls in its own) or, for the birds'
// effects, a flutter; stings a rising tone; loops (music, ambience) a soft phrase that loops without a
// seam; other effects a blip that glides.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/SoundTable.h"

namespace Quillmere::PlaceholderSound {

constexpr int kSampleRate = 22050;

enum class Kind { Click, Chirp, Flutter, Rising, Loop, Blip };

Kind KindOf(const Engine::SoundTable::Entry& entry);
// The samples (mono, 16 bit) of the entry's sound.
std::vector<std::int16_t> Samples(const Engine::SoundTable::Entry& entry);
// Those samples as a WAV file.
std::string Wav(const Engine::SoundTable::Entry& entry);
// Any samples (mono, 16 bit, kSampleRate) as a WAV file.
std::string Wav(const std::vector<std::int16_t>& samples);

} // namespace Quillmere::PlaceholderSound
