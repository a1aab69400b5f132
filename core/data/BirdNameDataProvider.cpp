/*
 * Supplies display names for guests from one fixed pool held in memory. The random pick indexes
 * the same vector that the list accessor returns, so both see the same names in the same order. A
 * pick leaves the pool unchanged, so a name can come up again on the next call.
 */
#include "core/data/BirdNameDataProvider.h"

#include "engine/base/Random.h"

namespace Quillmere {

const std::vector<std::string>& BirdNameDataProvider::BirdNames() {
    // Built on the first call and alive until the program ends, which is what lets GetRandomName
    // return a reference instead of a copy.
    static const std::vector<std::string> names{
        "Robin Banks",      "Jay Walker",       "Polly Esther",     "Penny Whistle",      "Wren Dawson",
        "Russell Feathers", "Dove Ashcombe",    "Birdie Sands",     "Crispin Wing",       "Hazel Nutt",
        "Finch Harlow",     "Piper Reed",       "Chip Chirpley",    "Sky Lark",           "Rowan Ashby",
        "Quill Stevens",    "Tilly Tweedle",    "Ozzie Owlsworth",  "Gus Tuft",           "Mabel Plume",
        "Lark Pemberton",   "Teal Morgan",      "Nestor Gale",      "Willow Brook",       "Hugo Heron",
        "Flossie Fletch",   "Cory Corvid",      "Beatrice Beak",    "Talon Moss",         "Clementine Crest",
        "Pip Sparrowhawk",  "Ivy Thistle",      "Merry Warbler",    "Bramble Hughes",     "Conrad Coot",
        "Ruby Throat",      "Percy Perch",      "Mavis Meadow",     "Basil Bunting",      "Georgie Gull",
        "Otis Oriole",      "Fern Dalloway",    "Kit Kestrel",      "Winnie Wagtail",     "Barney Barnes",
        "Daisy Dunnock",    "Rufus Redstart",   "Nell Nightingale", "Archie Avocet",      "Poppy Puffin",
        "Tobias Tern",      "Ada Egret",        "Sid Siskin",       "Lottie Linnet",      "Felix Fieldfare",
        "Myrtle Moorhen",   "Cedric Chough",    "Olive Ouzel",      "Reggie Rook",        "Gwen Grebe",
        "Monty Magpie",     "Iris Ibis",        "Ned Nuthatch",     "Betty Bittern",      "Alfie Auk",
        "Peggy Plover",     "Stanley Starling", "Dot Dipper",       "Frank Flycatcher",   "Hattie Hoopoe",
        "Leo Lapwing",      "Marge Merlin",     "Sonny Swift",      "Vera Vireo",         "Walt Woodcock",
        "Cora Curlew",      "Eddie Eider",      "Flo Flamingo",     "Harry Harrier",      "Jess Jackdaw",
        "Larry Loon",       "Mina Mynah",       "Noel Noddy",       "Opal Osprey",        "Pete Pipit",
        "Queenie Quail",    "Rita Rail",        "Sam Sandpiper",    "Trixie Tanager",     "Una Umbra",
        "Vince Vulture",    "Wanda Whimbrel",   "Xavier Xenops",    "Yolanda Yellowlegs", "Zeke Zebrafinch",
        "Milo Mallard",     "Tess Treecreeper",
    };
    return names;
}

const std::string& BirdNameDataProvider::GetRandomName() {
    const auto& names = BirdNames();
    // The size is the upper bound and has to be excluded from the draw: with 97 names the index
    // runs from 0 to 96. The pool must keep at least one name, since there is no branch for an
    // empty list.
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))];
}

} // namespace Quillmere
