/*
 * Converts between sRGB and hue, chroma and tone. Reading a colour is direct: its channels become
 * linear light, then XYZ, from which come the CAM16 hue and chroma and the L* tone. Finding a
 * colour is a search, because tone fixes the luminance Y while CAM16 works from its own lightness
 * J: J is bisected until Y matches, and chroma is lowered until the result fits in sRGB. Linear
 * light, XYZ and Y share a scale of 0..100, and the forward and backward formulas must stay exact
 * inverses of each other.
 */
#include "ui/kit/material/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tavrix {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 times(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Inverts by cofactors; the determinant must not be zero. Taking the two other rows and columns
// cyclically (for c = 1 the rows 2 and 0) builds the alternating sign into the difference, so no
// separate sign factor is needed.
Mat3 inverse(const Mat3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat3 out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The cofactor of (c, r) over the determinant.
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      out[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
    }
  }
  return out;
}

// Linear sRGB (0..100) to CIE XYZ under D65.
constexpr Mat3 kSrgbToXyz{{{0.41233895, 0.35762064, 0.18051042},
                           {0.2126, 0.7152, 0.0722},
                           {0.01932141, 0.11916382, 0.95034478}}};
// XYZ to the CAM16 cone responses.
constexpr Mat3 kXyzToCam16{{{0.401288, 0.650173, -0.051461},
                            {-0.250268, 1.204414, 0.045854},
                            {-0.002079, 0.048952, 0.953127}}};
// Derived from the forward matrix once, on first use, so the two directions cannot drift apart
// when a coefficient is edited.
const Mat3& xyzToSrgb() {
  static const Mat3 m = inverse(kSrgbToXyz);
  return m;
}
const Mat3& cam16ToXyz() {
  static const Mat3 m = inverse(kXyzToCam16);
  return m;
}
constexpr Vec3 kD65White{95.047, 100.0, 108.883};

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
// fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: -30
// becomes 330, and 750 becomes 30.
double sanitizeDegrees(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// An sRGB channel (0..255) as linear light (0..100), and back (rounded).
double linearized(int channel) {
  const double c = channel / 255.0;
  return 100.0 * (c <= 0.040449936 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}
// The clamp absorbs values slightly outside 0..100, such as those linearAt lets through.
int delinearized(double linear) {
  const double c = linear / 100.0;
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

// CIELAB's L* of a relative luminance Y (0..100), and back.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
// The cube root gives way to a straight line near black, where its slope would grow without bound.
// A Y of 100 gives f = 1 and so L* 100; a Y of about 18.42 gives f = 0.569 and L* 50.
double lstarFromY(double y) {
  const double r = y / 100.0;
  const double f = r > kEpsilon ? std::cbrt(r) : (kKappa * r + 16.0) / 116.0;
  return 116.0 * f - 16.0;
}
// The cube is tested against the same threshold as the ratio in lstarFromY, so both directions
// change branch at the same colour.
double yFromLstar(double lstar) {
  const double f = (lstar + 16.0) / 116.0;
  const double cube = f * f * f;
  return 100.0 * (cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa);
}

// The standard viewing conditions and what CAM16 derives from them.
struct Viewing {
  double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
  Vec3 rgbD;

  // The order counts: the adapting luminance (about 11.73) feeds d and fl, the background ratio n
  // (about 0.184) feeds z and nbb, and aw needs fl, rgbD and nbb to be ready.
  Viewing() {
    const double adaptingLuminance = 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0;
    const double backgroundY = yFromLstar(50.0);
    const double f = 1.0;  // average surround
    c = 0.69;
    nc = f;
    const Vec3 w = times(kXyzToCam16, kD65White);
    const double d = std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
    // Partial adaptation to the white point: at d = 1 each cone response of white would be scaled
    // to exactly 100, at d = 0 left as it is. Here d is about 0.85.
    for (int i = 0; i < 3; ++i) rgbD[i] = d * (100.0 / w[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
    flRoot = std::pow(fl, 0.25);
    n = backgroundY / kD65White[1];
    z = 1.48 + std::sqrt(n);
    nbb = 0.725 / std::pow(n, 0.2);
    ncb = nbb;
    Vec3 adapted;
    for (int i = 0; i < 3; ++i) {
      const double factor = std::pow(fl * rgbD[i] * w[i] / 100.0, 0.42);
      adapted[i] = 400.0 * factor / (factor + 27.13);
    }
    // The response of white itself, with the same 2 : 1 : 0.05 weights as p2 in cam16FromXyz.
    // Dividing by it there puts white at J = 100.
    aw = (2.0 * adapted[0] + adapted[1] + 0.05 * adapted[2]) * nbb;
  }
};

// Built once, on first use, and shared by both conversions, which must use the same conditions to
// undo each other.
const Viewing& viewing() {
  static const Viewing v;
  return v;
}

struct Cam16 {
  double hue, chroma, j;
};

// Adapts and compresses the cone responses, combines them into a red-green and a yellow-blue axis,
// and takes the hue as the angle between them and the chroma from their length, scaled by
// lightness.
Cam16 cam16FromXyz(const Vec3& xyz) {
  const Viewing& vc = viewing();
  const Vec3 cone = times(kXyzToCam16, xyz);
  Vec3 a;
  for (int i = 0; i < 3; ++i) {
    const double discounted = vc.rgbD[i] * cone[i];
    const double factor = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
    // The power is taken of the absolute value and the sign put back, because a cone response can
    // be negative and a fractional power of a negative number is NaN. The result levels off below
    // 400.
    a[i] = std::copysign(400.0 * factor / (factor + 27.13), discounted);
  }
  const double redGreen = (11.0 * a[0] - 12.0 * a[1] + a[2]) / 11.0;
  const double yellowBlue = (a[0] + a[1] - 2.0 * a[2]) / 9.0;
  const double u = (20.0 * a[0] + 20.0 * a[1] + 21.0 * a[2]) / 20.0;
  const double p2 = (40.0 * a[0] + 20.0 * a[1] + a[2]) / 20.0;
  const double hue = sanitizeDegrees(degrees(std::atan2(yellowBlue, redGreen)));
  const double ac = p2 * vc.nbb;
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  // The cosine repeats every 360 degrees, so this shift leaves eHue unchanged (10 and 370 give the
  // same), and xyzFromCam16 can use the hue directly.
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  const double eHue = 0.25 * (std::cos(radians(huePrime) + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  const double t = p1 * std::hypot(redGreen, yellowBlue) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  return {hue, alpha * std::sqrt(j / 100.0), j};
}

// Undoes cam16FromXyz step by step: t from chroma, the achromatic response from J, the two colour
// axes from t and the hue, then the cone responses and XYZ.
Vec3 xyzFromCam16(double j, double chroma, double hue) {
  const Viewing& vc = viewing();
  // Without colour or without light alpha is set to 0; dividing by the root of a J of 0 would
  // otherwise give infinity or NaN.
  const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
  const double h = radians(hue);
  const double eHue = 0.25 * (std::cos(h + 2.0) + 3.8);
  const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double p2 = ac / vc.nbb;
  const double sin = std::sin(h);
  const double cos = std::cos(h);
  // The forward formula for t, solved for the length of the colour vector. Its direction is known
  // from the hue, so cosine and sine then split that length into the two axes.
  const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * cos + 108.0 * t * sin);
  const double redGreen = gamma * cos;
  const double yellowBlue = gamma * sin;
  // The inverse of the three sums that gave p2, redGreen and yellowBlue.
  const Vec3 a{(460.0 * p2 + 451.0 * redGreen + 288.0 * yellowBlue) / 1403.0,
               (460.0 * p2 - 891.0 * redGreen - 261.0 * yellowBlue) / 1403.0,
               (460.0 * p2 - 220.0 * redGreen - 6300.0 * yellowBlue) / 1403.0};
  Vec3 cone;
  for (int i = 0; i < 3; ++i) {
    // Undoes the compression 400 x / (x + 27.13). The lower bound keeps pow away from a negative
    // base if a response exceeds 400.
    const double base = std::max(0.0, 27.13 * std::abs(a[i]) / (400.0 - std::abs(a[i])));
    cone[i] = std::copysign(100.0 / vc.fl * std::pow(base, 1.0 / 0.42), a[i]) / vc.rgbD[i];
  }
  return times(cam16ToXyz(), cone);
}

std::uint32_t argbFromLinear(const Vec3& linear) {
  return 0xFF000000u | static_cast<std::uint32_t>(delinearized(linear[0])) << 16 |
         static_cast<std::uint32_t>(delinearized(linear[1])) << 8 | static_cast<std::uint32_t>(delinearized(linear[2]));
}

// The linear sRGB colour of the hue and chroma whose luminance is y, when
// sRGB has it.
bool linearAt(double hue, double chroma, double y, Vec3& out) {
  // Luminance grows with J at a fixed hue and chroma.
  double low = 0.0, high = 200.0;
  // Sixty halvings narrow the range of 200 to the limit of a double. The result in out is written
  // even when the colour lies outside sRGB, so callers may use it only after a true return.
  for (int i = 0; i < 60; ++i) {
    const double j = (low + high) / 2.0;
    if (xyzFromCam16(j, chroma, hue)[1] < y) {
      low = j;
    } else {
      high = j;
    }
  }
  out = times(xyzToSrgb(), xyzFromCam16((low + high) / 2.0, chroma, hue));
  constexpr double kSlack = 1e-7;
  return std::all_of(out.begin(), out.end(), [](double c) { return c >= -kSlack && c <= 100.0 + kSlack; });
}

}  // namespace

// Hue, chroma and tone are measured from the 8-bit colour. After from() they can therefore differ
// slightly from what was asked, even when sRGB has the colour.
Hct::Hct(std::uint32_t argb) : argb_(0xFF000000u | argb) {
  const Vec3 linear{linearized(static_cast<int>((argb >> 16) & 0xFF)), linearized(static_cast<int>((argb >> 8) & 0xFF)),
                    linearized(static_cast<int>(argb & 0xFF))};
  const Vec3 xyz = times(kSrgbToXyz, linear);
  const Cam16 cam = cam16FromXyz(xyz);
  hue_ = cam.hue;
  chroma_ = cam.chroma;
  tone_ = lstarFromY(xyz[1]);
}

Hct Hct::fromArgb(std::uint32_t argb) { return Hct(argb); }

Hct Hct::from(double hue, double chroma, double tone) {
  tone = std::clamp(tone, 0.0, 100.0);
  hue = sanitizeDegrees(hue);
  const double y = yFromLstar(tone);
  const Vec3 grey{y, y, y};
  // Equal linear channels of y have luminance y, since the Y row of kSrgbToXyz sums to 1. This
  // also spares the search the ends of the scale, where hardly anything but black or white fits.
  if (chroma < 1e-4 || tone < 1e-4 || tone > 100.0 - 1e-4) return Hct(argbFromLinear(grey));
  Vec3 linear;
  if (linearAt(hue, chroma, y, linear)) return Hct(argbFromLinear(linear));
  // The highest chroma inside sRGB below the one asked for: step down to a
  // colour inside, then close in on the edge. Near black and white even the
  // least chroma of a hue can lie outside (CAM16's neutral is not sRGB's
  // grey there); then the grey of the tone is the answer.
  constexpr double kStep = 0.5;
  // The chroma asked for has just failed, so the descent starts one step below it: 60 tries 59.5,
  // then 59. A request of 0.5 or less goes straight to the grey.
  double inside = chroma - kStep;
  while (inside > 0 && !linearAt(hue, inside, y, linear)) inside -= kStep;
  if (inside <= 0) return Hct(argbFromLinear(grey));
  double outside = inside + kStep;
  // The loop ended on a successful linearAt, so linear holds a colour inside sRGB. From here best
  // changes only on success, while linear is overwritten by failed tries too.
  Vec3 best = linear;
  // The edge lies between inside, which fits, and outside, which does not; thirty halvings shrink
  // the gap of 0.5 to below a billionth.
  for (int i = 0; i < 30; ++i) {
    const double mid = (inside + outside) / 2.0;
    if (linearAt(hue, mid, y, linear)) {
      inside = mid;
      best = linear;
    } else {
      outside = mid;
    }
  }
  return Hct(argbFromLinear(best));
}

}  // namespace tavrix
