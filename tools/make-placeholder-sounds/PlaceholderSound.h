#pragma once
// The placeholder sounds: one short sound per event of the sound table, made from the table alone, so
// that the same table always gives the same files. The kind of sound follows the event: UI events are
// clicks, bird events chirps or, for the birds' effects, a flutter; stings a rising tone; loops (music,
// ambience) a soft phrase that loops without a seam; other effects a blip that glides. Within a kind
// each event has its own pitch (every species calls in its own), spread so that no two sit close.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/SoundTable.h"

namespace Quillmere::PlaceholderSound {

constexpr int kSampleRate = 22050;

enum class Kind { Click, Chirp, Flutter, Rising, Loop, Blip };

Kind KindOf(const Engine::SoundTable::Entry& entry);
// The samples (mono, 16 bit) of the sound of `entry`, an event of `table`.
std::vector<std::int16_t> Samples(const Engine::SoundTable& table, const Engine::SoundTable::Entry& entry);
// Those samples as a WAV file.
std::string Wav(const Engine::SoundTable& table, const Engine::SoundTable::Entry& entry);
// Any samples (mono, 16 bit, kSampleRate) as a WAV file.
std::string Wav(const std::vector<std::int16_t>& samples);

} // namespace Quillmere::PlaceholderSound
