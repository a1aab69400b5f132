#pragma once
// The easing curves every animation steps through: a normalised time k (0 at the start, 1 at the end)
// mapped to an eased value. A curve is a plain function pointer, so curves compare by identity.
// Inputs outside [0, 1] are extrapolated, never clamped. All arithmetic is single precision.

class Easing {
public:
    using Function = float (*)(float k);

    static float Linear(float k);

    class Quadratic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Cubic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Quartic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Quintic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Sinusoidal {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Exponential {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Circular {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Elastic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    class Bounce {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };

    class Back {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);

        static const float s;  // the overshoot amount
        static const float s2; // s x 1.525, the overshoot of the symmetric form
    };
};
