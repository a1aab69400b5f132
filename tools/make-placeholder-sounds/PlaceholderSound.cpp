#include "tools/make-placeholder-sounds/PlaceholderSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quillmere::PlaceholderSound {
namespace {

using Engine::SoundTable;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.45; // of full scale, so that a few sounds together do not clip

// FNV-1a: the path's own number, the same on every machine.
std::uint64_t Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A fraction in [0, 1) from bits of the digest.
double Fraction(std::uint64_t digest, int shift) {
    return static_cast<double>((digest >> shift) & 0xFFFF) / 65536.0;
}

// The voice's place in [0, 1): successive voices fall into the widest gaps left, so that however many
// events share a kind, no two sit close together.
double Spread(int voice) {
    const double golden = voice * 0.6180339887498949;
    return golden - std::floor(golden);
}

// A small deterministic noise source.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : _state(seed | 1) {}
    double Next() { // in [-1, 1)
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<double>(_state >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    std::uint64_t _state;
};

int Count(double seconds) {
    return static_cast<int>(seconds * kSampleRate);
}

// Attack and release in samples, so that no sound starts or ends with a click of its own.
double Envelope(int i, int count, int attack, int release) {
    if (i < attack) return static_cast<double>(i) / attack;
    if (i >= count - release) return static_cast<double>(count - i) / release;
    return 1.0;
}

std::vector<double> Click(double place, std::uint64_t digest) {
    const int count = Count(0.05);
    const double pitch = 900.0 * std::pow(2.0, 1.5 * place);
    Noise noise(digest);
    std::vector<double> out(count);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += kTwoPi * pitch / kSampleRate;
        const double tick = i < Count(0.004) ? noise.Next() : 0.0;
        out[i] = (0.6 * std::sin(phase) * std::exp(-t * 60.0) + 0.4 * tick) * Envelope(i, count, 8, 64);
    }
    return out;
}

std::vector<double> Chirp(double place, std::uint64_t digest) {
    const int count = Count(0.36);
    const double base = 1600.0 * std::pow(2.0, 1.3 * place); // the species' own pitch
    const int notes = 2 + static_cast<int>((digest >> 20) % 3);
    const int note = count / notes;
    std::vector<double> out(count);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const int within = i % note;
        const double along = static_cast<double>(within) / note;
        phase += kTwoPi * base * (1.0 + 0.35 * along) / kSampleRate;
        out[i] = std::sin(phase) * std::sin(std::numbers::pi * along) * Envelope(i, count, 16, 64);
    }
    return out;
}

std::vector<double> Flutter(double place, std::uint64_t digest) {
    const int count = Count(0.25);
    const double rate = 14.0 + 12.0 * place; // wing beats a second
    Noise noise(digest);
    std::vector<double> out(count);
    double smooth = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        smooth += 0.25 * (noise.Next() - smooth);
        const double beat = 0.5 - 0.5 * std::cos(kTwoPi * rate * t);
        out[i] = 1.6 * smooth * beat * Envelope(i, count, 32, 256);
    }
    return out;
}

std::vector<double> Rising(double place) {
    const int count = Count(0.6);
    const double from = 440.0 * std::pow(2.0, place);
    std::vector<double> out(count);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double along = static_cast<double>(i) / count;
        phase += kTwoPi * from * std::pow(2.0, along) / kSampleRate; // an octave up
        out[i] = (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) / 1.3 * Envelope(i, count, 64, 2048);
    }
    return out;
}

// Two seconds whose every partial completes whole cycles, so the end meets the start.
std::vector<double> Loop(const SoundTable::Entry& entry, double place, std::uint64_t digest) {
    constexpr double kSeconds = 2.0;
    const int count = Count(kSeconds);
    const bool music = entry.group == SoundTable::Group::Music;
    const double root = (music ? 220.0 : 110.0) * std::pow(2.0, place);
    const double ratios[] = {1.0, 1.25, 1.5};
    // A soft rustle under the ambience: noise smoothed round the loop twice, so that the filter enters
    // the second round from the loop's own end and the seam is as smooth as the rest.
    Noise noise(digest);
    std::vector<double> raw(count);
    for (double& value : raw)
        value = noise.Next();
    std::vector<double> rustle(count);
    double smooth = 0.0;
    for (int i = 0; i < 2 * count; ++i) {
        smooth += 0.05 * (raw[i % count] - smooth);
        rustle[i % count] = smooth;
    }
    std::vector<double> out(count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double tone = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double cycles = std::round(root * ratios[k] * kSeconds) / kSeconds;
            // Each partial swells once or twice per loop, in turn.
            const double swell = 0.5 - 0.5 * std::cos(kTwoPi * (t / kSeconds * (music ? 2 : 1) + k / 3.0));
            tone += std::sin(kTwoPi * cycles * t) * swell;
        }
        out[i] = music ? 0.4 * tone : 0.15 * tone + 2.0 * rustle[i];
    }
    return out;
}

std::vector<double> Blip(double place, std::uint64_t digest) {
    const int count = Count(0.18);
    const double from = 500.0 * std::pow(2.0, 1.5 * place);
    const double to = from * (0.6 + 0.9 * Fraction(digest, 16));
    std::vector<double> out(count);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double along = static_cast<double>(i) / count;
        phase += kTwoPi * (from + (to - from) * along) / kSampleRate;
        out[i] = std::sin(phase) * Envelope(i, count, 32, 1024);
    }
    return out;
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

Kind KindOf(const SoundTable::Entry& entry) {
    if (entry.loop) return Kind::Loop;
    if (entry.path.starts_with("UI/")) return Kind::Click;
    if (entry.path.starts_with("STING/")) return Kind::Rising;
    if (entry.path.starts_with("BirdSFX/")) return Kind::Flutter;
    if (entry.group == SoundTable::Group::Birds) return Kind::Chirp;
    return Kind::Blip;
}

std::vector<std::int16_t> Samples(const SoundTable& table, const SoundTable::Entry& entry) {
    const Kind kind = KindOf(entry);
    int voice = 0; // the entry's number among the table's events of its kind
    for (const SoundTable::Entry& other : table.Entries()) {
        if (other.path == entry.path) break;
        voice += KindOf(other) == kind;
    }
    const double place = Spread(voice);
    const std::uint64_t digest = Digest(entry.path);
    std::vector<double> wave;
    switch (kind) {
    case Kind::Click:
        wave = Click(place, digest);
        break;
    case Kind::Chirp:
        wave = Chirp(place, digest);
        break;
    case Kind::Flutter:
        wave = Flutter(place, digest);
        break;
    case Kind::Rising:
        wave = Rising(place);
        break;
    case Kind::Loop:
        wave = Loop(entry, place, digest);
        break;
    case Kind::Blip:
        wave = Blip(place, digest);
        break;
    }
    std::vector<std::int16_t> samples(wave.size());
    std::transform(wave.begin(), wave.end(), samples.begin(), [](double value) {
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kPeak * 32767.0));
    });
    return samples;
}

std::string Wav(const SoundTable& table, const SoundTable::Entry& entry) {
    return Wav(Samples(table, entry));
}

std::string Wav(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, 1, 2); // mono
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * 2, 4); // bytes a second
    PutLittleEndian(bytes, 2, 2);               // block align
    PutLittleEndian(bytes, 16, 2);              // bits a sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

} // namespace Quillmere::PlaceholderSound
