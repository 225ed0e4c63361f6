#pragma once

/// Trigonometry from plain IEEE arithmetic alone, so that every build gets the same bits whatever
/// its C library: glibc's and musl's sinf, acosf and atan2f round differently now and then, and one
/// differing bit in a physics step grows into a different game.
namespace engine::portable {

/// sin and cos within an ulp, every float argument reduced exactly.
float Sin(float x);
float Cos(float x);
/// The same in double precision, reduced exactly while |x| < 2^20; larger arguments count as floats.
double Sin(double x);
double Cos(double x);
/// atan2, asin and acos within an ulp, with the C library's signed zeros, infinities and NaNs.
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);

}  // namespace engine::portable
