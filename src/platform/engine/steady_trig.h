#pragma once
// Sine, cosine and the angle of a vector in degrees, computed by our own code from
// additions, multiplications, divisions and square roots alone. Those are rounded
// exactly by every IEEE-754 machine, so these give the same bits on every compiler,
// standard library and processor; the C library's sin, cos and atan2 do not (they
// differ between libraries, and even between two processors running one library).
// The rules use these wherever an angle moves something, so replays stay the same.
//
// Right angles are exact: sinDegrees(90) is 1 and cosDegrees(90) is 0.
namespace bs {

double sinDegrees(double degrees);
double cosDegrees(double degrees);
// The angle of (x, y) from the positive x axis towards positive y, in degrees,
// -180 < result <= 180; 0 for (0, 0). Exact at multiples of 45 degrees.
double atan2Degrees(double y, double x);

}  // namespace bs
