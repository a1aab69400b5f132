// The placeholder sounds: the kind of sound each event gets, the game's table giving short, audible,
// distinct sounds the same way every time, every species calling at its own pitch, loops without a seam,
// and the WAV file they are written as.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/device/SoundTable.h"
#include "tools/make-placeholder-sounds/PlaceholderSound.h"

namespace {

using Engine::SoundTable;
namespace PlaceholderSound = Quillmere::PlaceholderSound;
using Kind = PlaceholderSound::Kind;

// Reads the table the game ships from the source tree, so a new event there is tested without a
// change here. A failed load fails the test and gives an empty table.
SoundTable GameTable() {
    std::string error;
    auto table = SoundTable::Load(ROOSTEL_SOURCE_DIR "/assets/resources/Data/SoundTable.json", error);
    EXPECT_TRUE(table) << error;
    return table.value_or(SoundTable{});
}

// Widens before taking the magnitude, so -32768 gives 32768; no samples give 0.
int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

// Zero crossings a second: a tone's pitch, twice over.
double Crossings(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    // Zero counts as positive, so 5, 0, -3 is one crossing and not two.
    for (std::size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    // Scaling by the length makes sounds of different duration comparable: a steady 440 Hz tone
    // gives about 880.
    return crossings * static_cast<double>(PlaceholderSound::kSampleRate) / samples.size();
}

// Reads `size` bytes as a little-endian number, starting from the last, most significant one: 44
// AC 00 00 in hex gives 44100. The unsigned cast keeps bytes from 0x80 up from turning negative.
std::uint32_t Read(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(PlaceholderSounds, EachEventGetsTheKindOfSoundItStandsFor) {
    struct Case {
        SoundTable::Entry entry;
        Kind kind;
    };
    // Neither the group nor the path's first part decides alone. Level_up rises although its group
    // is Ambience, Mango_Talk chirps although its path starts with SFX, and WingFlap flutters
    // within the group Birds.
    const Case cases[] = {
        {{"UI/Button_Press", "effects/A.wav", false, SoundTable::Group::SFX}, Kind::Click},
        {{"STING/Level_up", "effects/A.wav", false, SoundTable::Group::Ambience}, Kind::Rising},
        {{"BirdCalls/_B001", "birdsounds/A.wav", false, SoundTable::Group::Birds}, Kind::Chirp},
        {{"SFX/Mango_Talk", "birdsounds/A.wav", false, SoundTable::Group::Birds}, Kind::Chirp},
        {{"BirdSFX/BirdSFX_WingFlap", "birdsounds/A.wav", false, SoundTable::Group::Birds}, Kind::Flutter},
        {{"Music/Background Music 1", "music/A.wav", true, SoundTable::Group::Music}, Kind::Loop},
        {{"AMB/Foyer_Noise", "ambience/A.wav", true, SoundTable::Group::Ambience}, Kind::Loop},
        {{"SFX/Check_in", "effects/A.wav", false, SoundTable::Group::SFX}, Kind::Blip},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceholderSound::KindOf(c.entry), c.kind) << c.entry.path;
}

TEST(PlaceholderSounds, TheGameTableGivesShortAudibleDistinctSoundsTheSameEveryTime) {
    const SoundTable table = GameTable();
    // Without entries the loop below would pass having checked nothing.
    ASSERT_FALSE(table.Entries().empty());
    std::set<std::vector<std::int16_t>> distinct;
    for (const SoundTable::Entry& entry : table.Entries()) {
        const auto samples = PlaceholderSound::Samples(table, entry);
        // Making the sound twice catches a generator that draws on unseeded randomness or on state
        // left by the previous call.
        EXPECT_EQ(PlaceholderSound::Samples(table, entry), samples)
            << entry.path << " is made the same again";
        // At one channel this is two seconds at most.
        EXPECT_LE(samples.size(), 2u * PlaceholderSound::kSampleRate) << entry.path;
        EXPECT_GT(Loudest(samples), 32767 / 8) << entry.path << " is heard";
        // The insert fails when an earlier event gave the very same samples; sounds that differ in
        // a single sample count as distinct.
        EXPECT_TRUE(distinct.insert(samples).second) << entry.path << " sounds like another event";
        if (entry.loop) {
            // Its end meets its start no harder than its samples meet each other.
            int step = 0;
            // Finds the largest jump between neighbouring samples. When the loop restarts, the
            // jump from the last sample to the first must not exceed it, or the seam would click.
            for (std::size_t i = 1; i < samples.size(); ++i)
                step = std::max(step, std::abs(samples[i] - samples[i - 1]));
            EXPECT_LE(std::abs(samples.front() - samples.back()), step) << entry.path;
        } else {
            // A sound that plays once must end below 327, about a hundredth of full scale, so that
            // stopping it makes no click.
            EXPECT_LT(std::abs(static_cast<int>(samples.back())), 32767 / 100)
                << entry.path << " ends softly";
        }
    }
}

TEST(PlaceholderSounds, EverySpeciesCallsAtItsOwnPitch) {
    const SoundTable table = GameTable();
    // The map sorts by pitch, so comparing neighbours is enough: if each is more than 4% above the
    // one before, pairs further apart are too.
    std::map<double, std::string> pitches;
    for (const SoundTable::Entry& entry : table.Entries()) {
        if (entry.path.starts_with("BirdCalls/"))
            pitches.emplace(Crossings(PlaceholderSound::Samples(table, entry)), entry.path);
    }
    // At least two pitches are needed for a comparison, and std::next below must not step past the
    // end of an empty map.
    ASSERT_GE(pitches.size(), 2u);
    for (auto low = pitches.begin(), high = std::next(low); high != pitches.end(); ++low, ++high)
        EXPECT_GT(high->first / low->first, 1.04) << low->second << " and " << high->second << " sound alike";
}

TEST(PlaceholderSounds, AreWrittenAsMonoSixteenBitWav) {
    // Includes both ends of the 16-bit range, where clipping or a wrong sign would show.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
    const std::string wav = PlaceholderSound::Wav(samples);
    // A 44-byte header and two bytes a sample: 54 bytes for these five.
    ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, so it is 46 here.
    EXPECT_EQ(Read(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read(wav, 20, 2), 1u); // PCM
    EXPECT_EQ(Read(wav, 22, 2), 1u); // mono
    EXPECT_EQ(Read(wav, 24, 4), static_cast<std::uint32_t>(PlaceholderSound::kSampleRate));
    EXPECT_EQ(Read(wav, 34, 2), 16u); // bits a sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Read(wav, 40, 4), 2 * samples.size());
    std::vector<std::int16_t> back(samples.size());
    // Copies the bytes as they are, so the comparison expects a machine that is little-endian like
    // the WAV format.
    std::memcpy(back.data(), wav.data() + 44, 2 * back.size());
    EXPECT_EQ(back, samples);
}

} // namespace
