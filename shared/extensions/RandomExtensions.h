#pragma once
// Weighted random choices among actions, routines and dictionary keys, and two coin-style draws. Every
// weighted choice first refreshes each entry's weight (UpdateWeight) and sums them, then rolls and walks
// the entries in order. Random numbers come from the engine's shared uniform source.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Tarnwick {

class RandomExtensions {
public:
    // A weighted entry: the weight, the thing to return and an optional function that refreshes the weight.
    template <class TWeight, class TAction> struct Weighted {
        TWeight ActionWeight{};
        TAction ActionFunc;
        std::function<TWeight()> WeightFunc;

        Weighted(TWeight weight, TAction action, std::function<TWeight()> weightFunc = nullptr)
            : ActionWeight(weight), ActionFunc(std::move(action)), WeightFunc(std::move(weightFunc)) {}
        TWeight UpdateWeight() {
            if (WeightFunc) ActionWeight = WeightFunc();
            return ActionWeight;
        }
    };
    template <class T> using WeightedAction = Weighted<int, std::function<T()>>;
    template <class T> using PercentWeightedAction = Weighted<float, std::function<T()>>;
    // A routine to start on a component.
    using WeightedRoutine = Weighted<int, std::function<Engine::Routine(Engine::Component&)>>;

    // Coin-style draws on a real number from [0, 1].
    static bool RandomChance(float chance) { return chance >= Engine::Random::Range(0.0f, 1.0f); }
    static bool FlipCoin() { return Engine::Random::Range(0.0f, 1.0f) <= 0.5f; }

    // Rolls 0 to the sum inclusive, so a roll of 0 picks the first entry even at weight 0. An empty
    // function (after an error log) when nothing is chosen.
    template <class T>
    static std::function<T()> RandomWeightedAction(std::vector<WeightedAction<T>>& actions) {
        int sum = SumWeights(actions);
        int roll = Engine::Random::Range(0, sum + 1);
        if (auto* chosen = Walk(actions, roll)) return chosen->ActionFunc;
        Engine::Log::Error("RandomWeightedAction failed to find an action!");
        return nullptr;
    }

    // Rolls 1 to the sum inclusive; with all weights 0 nothing is chosen (error log, empty function).
    template <class TAction>
    static TAction RandomWeightedRoutine(std::vector<Weighted<int, TAction>>& routines) {
        int sum = SumWeights(routines);
        int roll = Engine::Random::Range(1, sum + 1);
        if (auto* chosen = Walk(routines, roll)) return chosen->ActionFunc;
        Engine::Log::Error("RandomWeightedRoutine failed to find an action! Rolled a " +
                           std::to_string(roll) + "/" + std::to_string(sum));
        return TAction{};
    }

    // Rolls a real number from [0, max(sum, 1)]: fractions adding up to less than 1 leave the rest of the
    // chance to a function returning `defaultValue`.
    template <class T>
    static std::function<T()> RandomPercentWeightedAction(T defaultValue,
                                                          std::vector<PercentWeightedAction<T>>& actions) {
        float sum = SumWeights(actions);
        float roll = Engine::Random::Range(0.0f, std::max(sum, 1.0f));
        if (auto* chosen = Walk(actions, roll)) return chosen->ActionFunc;
        return [defaultValue] { return defaultValue; };
    }

    // Keys chosen in proportion to their weights, walked in the container's order.
    template <class T> class WeightedDictionary {
    public:
        // A range of (key, weight) pairs; T{} when the weights sum to 0.
        template <class Pairs> static T GetWeightedValue(const Pairs& dictionary) {
            int sum = 0;
            for (const auto& [key, weight] : dictionary)
                sum += weight;
            int roll = Engine::Random::Range(0, sum);
            for (const auto& [key, weight] : dictionary) {
                if (roll < weight) return key;
                roll -= weight;
            }
            return T{};
        }
    };

private:
    template <class Entry> static auto SumWeights(std::vector<Entry>& entries) {
        decltype(entries.front().ActionWeight) sum{};
        for (Entry& entry : entries)
            sum += entry.UpdateWeight();
        return sum;
    }
    // The first entry whose weight reaches the roll, taking each passed weight off the roll.
    template <class Entry, class TWeight> static Entry* Walk(std::vector<Entry>& entries, TWeight roll) {
        for (Entry& entry : entries) {
            if (entry.ActionWeight >= roll) return &entry;
            roll -= entry.ActionWeight;
        }
        return nullptr;
    }
};

} // namespace Tarnwick
