#pragma once
// What a binding does to the values of its controls: processors, the 2D-vector composite
// and the sector interaction.
//
// Processors (applied in the order listed on the binding):
//   StickDeadzone(min=0.125,max=0.925)  2-vector: length below min gives zero, above max
//                                       one, in between (length - min) / (max - min);
//                                       the direction is kept. Other values pass.
//   Clamp(min=0,max=0)                  float clamped to [min, max]; a bound not given is 0.
//   Invert                              negates every component of a float or vector.
// 2DVector(mode=0|1|2) composite of the parts "up", "down", "left", "right":
//   (right - left, up - down); mode 0 digital normalised (each part counts 1 from 0.5 on,
//   the vector is normalised), 1 digital, 2 analog (part values enter unchanged).
// Sector(directions=-1,sweepBehavior=0,pressPoint=0.5) on a 2-vector: the stick pushed at
// least pressPoint far into one of four 90-degree sectors (North 1 = +y, South 2 = -y,
// East 4 = +x, West 8 = -x; -1 all) that "directions" holds performs; sweeping into another
// sector while pushed: 0 locked (nothing changes until the stick returns to the centre),
// 1 allow re-entry (cancels in a sector not held, performs again on coming back), 2
// disallow re-entry (cancels and stays quiet until centred), 3 history independent
// (performs in every held sector, cancels in every other, whatever the start). Letting the
// stick back below pressPoint cancels.

#include "engine/input/InputPath.h"
#include "engine/input/InputValue.h"

#include <string_view>
#include <vector>

namespace Engine {

struct InputProcessor {
    enum class Kind { StickDeadzone, Clamp, Invert };

    static constexpr float defaultDeadzoneMin = 0.125f;
    static constexpr float defaultDeadzoneMax = 0.925f;

    Kind kind = Kind::Invert;
    float min = 0.0f;
    float max = 0.0f;

    // Throws std::invalid_argument for an unknown processor or a bad parameter.
    static InputProcessor FromParameters(const NameAndParameters& entry);
    static std::vector<InputProcessor> ParseList(std::string_view text);

    InputValue Apply(const InputValue& value) const;
    static InputValue ApplyAll(const std::vector<InputProcessor>& processors, InputValue value);
    static void ApplyInPlace(const std::vector<InputProcessor>& processors, InputValue& value) {
        for (const InputProcessor& p : processors) value = p.Apply(value);
    }
};

struct Vector2Composite {
    enum class Mode { DigitalNormalized = 0, Digital = 1, Analog = 2 };
    enum Part { Up = 0, Down = 1, Left = 2, Right = 3 };

    Mode mode = Mode::DigitalNormalized;

    // Throws std::invalid_argument for a composite other than 2DVector or a bad mode.
    static Vector2Composite FromParameters(const NameAndParameters& entry);
    // The part index of a part name ("up", "down", "left", "right"), -1 for any other.
    static int PartIndex(std::string_view name);

    Vector2 Combine(float up, float down, float left, float right) const;
};

class SectorInteraction {
public:
    enum Direction { None = 0, North = 1, South = 2, East = 4, West = 8 };
    enum class SweepBehavior { Locked = 0, AllowReentry = 1, DisallowReentry = 2, HistoryIndependent = 3 };
    enum class Result { Nothing, Perform, Cancel };

    // Throws std::invalid_argument for an interaction other than Sector or a bad parameter.
    static SectorInteraction FromParameters(const NameAndParameters& entry);

    int directions = -1;
    SweepBehavior sweepBehavior = SweepBehavior::Locked;
    float pressPoint = 0.5f;

    // Feeds the stick's value; Perform means started and performed.
    Result Process(const Vector2& value);
    bool IsPerforming() const { return state == State::Performing; }
    void Reset() { state = State::Centred; }

    // The sector a pushed stick points into (ties on the diagonals go north or south).
    static Direction NearestDirection(const Vector2& value);

private:
    enum class State { Centred, Performing, Outside, Blocked };
    bool Holds(Direction direction) const { return (directions & direction) != 0; }
    State state = State::Centred;
};

}  // namespace Engine
