#pragma once
// Elementary functions built only from IEEE-exact operations (+ - * / sqrt, comparisons, bit moves), so every
// platform's build gives the same bits: C libraries disagree in the last place for sin, atan2, pow and
// friends, and one differing bit drifts a replay. The float functions are evaluated in double and rounded
// once, which makes them correctly rounded nearly everywhere; the double ones are within about 1 ulp.

namespace engine {

struct PortableMath {
    static double Sin(double x);
    static double Cos(double x);
    static double Tan(double x);
    static double Atan(double x);
    static double Atan2(double y, double x);
    static double Asin(double x);
    static double Acos(double x);
    static double Exp(double x);
    static double Log(double x);

    static float Sin(float x);
    static float Cos(float x);
    static float Tan(float x);
    static float Atan(float x);
    static float Atan2(float y, float x);
    static float Asin(float x);
    static float Acos(float x);
    static float Exp(float x);
    static float Exp2(float x);
    static float Log(float x);
    static float Log2(float x);
    static float Log10(float x);
    static float Pow(float x, float y);
    static float Cbrt(float x);
    static float Hypot(float x, float y);
};

} // namespace engine
