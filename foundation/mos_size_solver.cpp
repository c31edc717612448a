// The channel width a MOSFET needs to carry a wanted drain current at a
// simulated operating point, for the length it has. One drain-current
// equation per model level: 1 (square law), 2 (the bulk-charge form without
// mobility degradation) and 8 (a reduced form of the BSIM3v3 static
// current, evaluated at a fixed reference width and scaled).

#include <cmath>
#include <string>

#include "foundation/spice_parameters.h"

namespace {

// SI units in J/K, C and F/m. The Boltzmann constant appears a second time in eV/K because the
// band gap in IntrinsicDensity is in eV.
constexpr double kBoltzmann = 1.380658e-23;
constexpr double kCharge = 1.60219e-19;
constexpr double kBoltzmannEv = 8.617087e-5;
constexpr double kEpsOxide = 3.453133e-11;
constexpr double kEpsSilicon = 1.03594e-10;
constexpr double kTemperature = 300.15;
// About 0.02586 V. Level 8 uses this fixed value whatever TNOM the model gives.
constexpr double kThermalVoltage = kBoltzmann * kTemperature / kCharge;
// Width-dependent terms of the level 8 form are taken at this width.
constexpr double kReferenceWidth = 3.3e-7;

// Reads parameters by name, an absent one giving its default.
class ModelReader {
 public:
  // Keeps a reference, so the model must outlive the reader.
  explicit ModelReader(TCSpiceParameters& model) : model_(model) {}
  double Get(std::string_view name, double fallback = 0.0) const {
    double value = 0.0;
    return model_.GetValue(name, value) ? value : fallback;
  }
  bool Has(std::string_view name) const { return model_.FindParameter(name) >= 0; }
  // A value that stands in for a zero too.
  double NonZero(std::string_view name, double fallback) const {
    // Get falls back just for an absent parameter. This also replaces a zero that was given, for
    // values used as divisors.
    const double value = Get(name, fallback);
    return value == 0.0 ? fallback : value;
  }

 private:
  TCSpiceParameters& model_;
};

// False for NaN too, so a failed square root or division further up ends as a refusal and not as a
// width.
bool IsPositiveFinite(double value) { return std::isfinite(value) && value > 0.0; }

// The width for length `length` from the current per width-to-length ratio
// `g` at the operating point.
bool WidthForLength(double g, double id, double length, double& width) {
  // m is the width-to-length ratio turned over: with g = 4e-5 and id = 1e-3, m is 0.04, and a
  // length of 1e-6 gives a width of 2.5e-5. If g and id differ in sign the width comes out
  // negative and is refused.
  const double m = g / id;
  if (m == 0.0 || !std::isfinite(m)) return false;
  width = length / m;
  return IsPositiveFinite(width);
}

// Voltages and current arrive already multiplied by s, so a P device is solved as an N device.
// Only vto still carries the model's own sign and is multiplied by s here.
bool SolveLevel1(const ModelReader& p, double s, double vds, double vgs, double vbs, double id,
                 double length, double& width) {
  const double kp = p.Get("kp", 2e-5);
  const double vto = p.Get("vto");
  const double lambda = p.Get("lambda");
  const double phi = std::fabs(p.Get("phi", 0.6));
  const double gamma = p.Get("gamma");
  // With vbs above phi the root would not be real, so the body term is dropped and the threshold
  // is plain s * vto.
  const double vth =
      phi - vbs < 0.0 ? s * vto : s * vto + gamma * (std::sqrt(phi - vbs) - std::sqrt(phi));
  const double vgst = vgs - vth;
  // A cut-off device carries no current whatever its width.
  if (!(vgst > 0.0)) return false;
  // Both forms meet at vds == vgst, where each gives kp / 2 * vgst^2. With kp = 2e-5, lambda = 0,
  // vgst = 2 and vds = 5 the first form applies and g is 4e-5.
  const double g = vds >= vgst ? kp / 2.0 * vgst * vgst * (1.0 + lambda * vds)
                               : kp * vds * (vgst - vds / 2.0) * (1.0 + lambda * vds);
  return WidthForLength(g, id, length, width);
}

bool SolveLevel2(const ModelReader& p, double s, double vds, double vgs, double vbs, double id,
                 double length, double& width) {
  double kp = 2e-5;
  // A given kp wins. Otherwise it is derived from mobility and oxide capacitance, with 1e-4
  // turning cm^2 into m^2; if either Tox or U0 is absent the default 2e-5 stays. A zero Tox gives
  // kp = 0, which makes g zero and the solve fail.
  if (p.Has("kp")) {
    kp = p.Get("kp");
  } else if (p.Has("Tox") && p.Has("U0")) {
    const double tox = p.Get("Tox");
    kp = tox == 0.0 ? 0.0 : p.Get("U0") * 1e-4 * kEpsOxide / tox;
  }
  const double vto = p.Get("vto");
  const double lambda = p.Get("lambda");
  const double phi = p.Get("phi", 0.6);
  const double gamma = p.Get("gamma");
  const double vbi = s * vto - gamma * std::sqrt(phi);
  double vdsat = 0.0;
  if (gamma == 0.0) {
    vdsat = vgs - vbi;
  } else if (vgs - vbi + phi - vbs > 0.0) {
    const double g2 = gamma * gamma;
    // The drain voltage at which the bulk-charge current peaks, from vgs - vbi - vdsat = gamma *
    // sqrt(vdsat + phi - vbs). With gamma = 1, vgs - vbi = 5.4 and phi - vbs = 0.6 the inner root
    // is 5 and vdsat is 5.4 - 2 = 3.4.
    vdsat = (vgs - vbi) + g2 / 2.0 * (1.0 - std::sqrt(1.0 + 4.0 * (vgs - vbi + phi - vbs) / g2));
    if (vdsat < 0.0) vdsat = 0.0;
  }
  const double denominator = 1.0 - lambda * vds;
  // A zero denominator gives f = 0 and so no width. When lambda * vds exceeds 1, f turns negative.
  const double f = denominator == 0.0 ? 0.0 : 1.0 / denominator;
  double c = 0.0;
  double v = 0.0;
  if (vds <= vdsat) {
    // With vbs above phi, pow gets a negative base and returns NaN, which WidthForLength refuses.
    c = std::pow(vds + phi - vbs, 1.5) - std::pow(phi - vbs, 1.5);
    v = vds * (vgs - vbi - vds / 2.0);
  } else {
    // Past saturation the charge terms are held at vdsat. The second form replaces the square root
    // once vbs exceeds vdsat; both equal sqrt(phi) at vbs == vdsat, so there is no jump.
    const double a = vbs <= vdsat ? std::sqrt(vdsat + phi - vbs)
                                  : std::sqrt(phi) / (1.0 + (vbs - vdsat) / (2.0 * phi));
    c = a * a * a - std::pow(phi - vbs, 1.5);
    v = vdsat * (vgs - vbi - vdsat / 2.0);
  }
  const double g = (v - c * gamma / 1.5) * f * kp;
  return WidthForLength(g, id, length, width);
}

// Carriers per cm^3 at t kelvin. At 300.15 K the exponent is nearly zero and the result is about
// 1.45e10.
double IntrinsicDensity(double t) {
  if (t == 0.0) t = kTemperature;
  const double eg = 1.16 - 7.02e-4 * t * t / (t + 1108.0);
  const double r = t / kTemperature;
  return 1.45e10 * r * std::sqrt(r) * std::exp(21.5565981 - eg / (2.0 * kBoltzmannEv * t));
}

// a / b, the term left out for a zero divisor.
double Term(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// Shortening of a drawn dimension: offset + A/x^xn + B/y^yn + C/(x^xn y^yn).
double Shortening(double offset, double a, double b, double c, double x, double xn, double y,
                  double yn) {
  const double px = std::pow(x, xn);
  const double py = std::pow(y, yn);
  return offset + Term(a, px) + Term(b, py) + Term(c, px * py);
}

}  // namespace

double TCSpiceParameters::GetBinnedValue(std::string_view name, double leff, double weff) {
  const ModelReader p(*this);
  const std::string base(name);
  double value = p.Get(base);
  if (leff != 0.0) value += p.Get("L" + base) / leff;
  if (weff != 0.0) value += p.Get("W" + base) / weff;
  if (leff != 0.0 && weff != 0.0) value += p.Get("P" + base) / (leff * weff);
  return value;
}

namespace {

// Solves in one pass: every width-dependent term uses w0, so the current per width-to-length ratio
// does not depend on the width being sought. The steps build on each other and must stay in this
// order.
bool SolveLevel8(TCSpiceParameters& model, double s, double vds, double vgs, double vbs,
                 double id, double length, double& width) {
  const ModelReader p(model);
  if (!p.Has("Tox")) return false;
  const double tox = p.NonZero("Tox", 1e-9);
  const double cox = kEpsOxide / tox;
  const double w0 = kReferenceWidth;
  const double vt = kThermalVoltage;

  // 1. Effective length.
  const double lln = p.Get("Lln", 1.0);
  const double lwn = p.Get("Lwn", 1.0);
  // The shortening applies at both ends, hence the factor 2: length 1e-6 with LINT = 5e-8 and no
  // other terms gives leff = 9e-7.
  const double leff = length - 2.0 * Shortening(p.Get("LINT"), p.Get("LL"), p.Get("LW"),
                                                p.Get("LWL"), length, lln, w0, lwn);
  auto b = [&](std::string_view name) { return model.GetBinnedValue(name, leff, w0); };

  // 2. Surface potential.
  const double tnom = p.Get("TNOM", 27.0) + 273.15;
  const double nchPhi = p.Has("Nch") ? p.Get("Nch") : p.Get("NSUB", 1e15);
  const double phi = 2.0 * kBoltzmannEv * tnom * std::log(nchPhi / IntrinsicDensity(tnom));

  // 3. Effective body bias.
  const double k1 = b("K1");
  const double k2 = b("K2");
  const double delta = p.Get("Delta");
  double vbc = -30.0;
  // Lower limit for the body bias, kept between -30 and -3 V. With phi = 0.8, k1 = 0.5 and k2 =
  // -0.1 it is 0.9 * (0.8 - 6.25) = -4.905.
  if (k2 < 0.0) {
    vbc = 0.9 * (phi - k1 * k1 / (4.0 * k2 * k2));
    if (vbc < -30.0) vbc = -30.0;
    if (vbc > -3.0) vbc = -3.0;
  }
  const double tb = vbs - vbc - delta;
  // A smooth maximum of vbs and vbc. With Delta zero it is exactly the larger of the two; a
  // positive Delta rounds the corner.
  const double vbseff = vbc + 0.5 * (tb + std::sqrt(tb * tb - 4.0 * delta * vbc));

  // 4. Threshold.
  double nchDep = p.Has("Nch") ? p.Get("Nch") : p.Get("NSUB", 1.7e17);
  if (nchDep == 0.0) nchDep = 1.7e17;
  auto xdep = [&](double v) {
    // Depletion depth in metres at body bias v; 1e6 turns the doping from cm^-3 into m^-3.
    return std::sqrt(2.0 * kEpsSilicon / (kCharge * nchDep * 1e6)) * std::sqrt(phi - v);
  };
  const double lt1 = std::sqrt(kEpsSilicon * xdep(vbseff) / cox);
  const double ltw = lt1 * (1.0 + p.Get("Dvt2w") * vbseff);
  const double lt0 = std::sqrt(kEpsSilicon * xdep(0.0) / cox);
  const double ni300 = IntrinsicDensity(kTemperature);
  const double vbi = vt * std::log(nchDep * 1e20 / (ni300 * ni300));
  double vth = s * b("Vth0") - k1 * std::sqrt(phi) + k1 * std::sqrt(phi - vbseff) - k2 * vbseff;
  if (leff != 0.0) {
    vth += k1 * (std::sqrt(1.0 + p.Get("Nlx") / leff) - 1.0) * std::sqrt(phi);
    const double w0Sum = p.Get("W0") + w0;
    if (w0Sum != 0.0) vth += (p.Get("K3") + p.Get("K3b") * vbseff) * tox * phi / w0Sum;
    // Fades as leff grows against l: d * leff / l = 4 gives about 0.17. With d zero it is 3, not
    // 0, so the effect is switched off by the factor in front, such as Dvt0.
    auto shortChannel = [&](double d, double l) {
      return std::exp(-d * leff / (2.0 * l)) + 2.0 * std::exp(-d * leff / l);
    };
    if (ltw != 0.0) {
      vth -= p.Get("Dvt0w") * shortChannel(p.Get("Dvt1w") * w0, ltw) * (vbi - phi);
    }
    if (lt1 != 0.0) vth -= p.Get("Dvt0") * shortChannel(p.Get("Dvt1"), lt1) * (vbi - phi);
    vth -= shortChannel(p.Get("Dsub"), lt0) * (p.Get("Eta0") + p.Get("Etab") * vbseff) * vds;
  }

  // 5. Subthreshold swing factor.
  const double n =
      1.0 + (p.Get("NFactor", 1.0) * kEpsSilicon / xdep(vbseff) + b("Cit") + p.Get("Cdsc")) / cox;

  // 6. Effective gate drive.
  const double nvt2 = 2.0 * n * vt;
  const double nchGate = p.NonZero("Nch", 1e17);
  const double vgsteff =
      nvt2 * std::log(1.0 + std::exp((vgs - vth) / nvt2)) /
      (1.0 + 2.0 * n * cox * std::sqrt(2.0 * phi / (kCharge * kEpsSilicon * nchGate * 1e6)) *
                 std::exp(-(vgs - vth - 2.0 * b("Voff")) / nvt2));

  // 7. Source/drain resistance.
  const double rds = p.Get("Rdsw") *
                     (1.0 + p.Get("Prwg") * vgsteff +
                      p.Get("Prwb") * (std::sqrt(phi - vbseff) - std::sqrt(phi))) /
                     std::pow(w0 * 1e6, p.Get("Wr", 1.0));

  // 8. Bulk charge factor.
  const double xj = p.Get("Xj");
  const double phiBulk = phi == 0.0 ? 1.0 : phi;
  const double t = leff / (leff + 2.0 * std::sqrt(xj * xdep(vbseff)));
  double a = b("A0") * t;
  const double b1Sum = p.Get("B1") + w0;
  if (b1Sum != 0.0) a += p.Get("B0") / b1Sum;
  a *= 1.0 - b("Ags") * vgsteff * t * t;
  double abulk = 1.0 + k1 / (2.0 * std::sqrt(phiBulk - vbseff)) * a;
  const double keta = b("Keta") * vbseff;
  if (keta != 0.0) abulk /= 1.0 + keta;

  // 9. Mobility.
  double tn = p.Get("TNOM", 27.0) + 273.15;
  if (tn == 0.0) tn = 298.15;
  double u0t = b("U0") * std::pow(kTemperature / tn, p.Get("Ute", -2.0));
  if (u0t > 1.0) u0t *= 1e-4;  // given in cm^2/Vs
  const double field = (vgsteff + 2.0 * vth) / tox;
  const double d = field * (b("Ua") + b("Ub") * field);
  // Both forms give 5 * u0t at d = -0.8. The second stays finite below that, where 1 + d would
  // reach zero: d = -1 gives 7.5 * u0t.
  const double ueff = d >= -0.8 ? u0t / (1.0 + d) : u0t * (7.0 + 10.0 * d) / (0.6 + d);

  // 10. Saturation field.
  const double vsat = b("Vsat");
  const double esat = 2.0 * vsat / ueff;

  // 11. Saturation voltage.
  const double a1 = p.Get("A1");
  const double g = vgsteff + 2.0 * vt;
  double vdsat = 0.0;
  {
    const double lambda = a1 * vgsteff + p.Get("A2");
    // The general form divides by lambda, and with rds = 0 and lambda = 1 its qa would be zero, so
    // these cases take the closed form.
    if (lambda == 0.0 || (rds == 0.0 && lambda == 1.0)) {
      vdsat = esat * leff * g / (abulk * esat * leff + g);
    } else {
      const double r = w0 * vsat * cox * rds;
      const double qa = abulk * abulk * r + abulk * (1.0 / lambda - 1.0);
      const double qb = g * (2.0 / lambda - 1.0) + abulk * esat * leff + 3.0 * abulk * g * r;
      const double qc = g * esat * leff + 2.0 * g * g * r;
      // The smaller root of qa * v^2 - qb * v + qc = 0.
      vdsat = qa == 0.0 ? 0.1 : (qb - std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);
    }
  }

  // 12. Effective drain voltage.
  const double x = vdsat - vds - delta;
  // A smooth minimum of vds and vdsat, the counterpart of vbseff. With Delta zero it is vds below
  // saturation and vdsat above.
  const double vdseff = vdsat - 0.5 * (x + std::sqrt(x * x + 4.0 * delta * vdsat));

  // 13. Early voltages.
  double vasat = esat * leff + vdsat;
  {
    const double lambda = a1 * vgsteff + p.Get("A2", 1.0);
    if (lambda != 0.0) {
      const double denominator = rds * vsat * w0 * cox * abulk + 2.0 / lambda - 1.0;
      if (denominator != 0.0) {
        vasat = (esat * leff + vdsat +
                 2.0 * rds * vsat * cox * w0 * vgsteff * (1.0 - abulk * vdsat / (2.0 * g))) /
                denominator;
      }
    }
  }
  const double litl = std::sqrt(3.0 * xj * tox);
  double vaclm = (abulk * esat * leff + vgsteff) * (vds - vdseff) / (b("Pclm") * abulk * esat * litl);
  double theta = b("Pdiblc1") * (std::exp(-p.Get("Drout") * leff / (2.0 * lt0)) +
                                 2.0 * std::exp(-p.Get("Drout") * leff / lt0)) +
                 b("Pdiblc2");
  if (theta == 0.0) theta = 1.0;
  double vadibl = g / (theta * (1.0 + p.Get("Pdiblcb") * vbseff)) *
                  (1.0 - abulk * vdsat / (abulk * vdsat + g));
  // Both are inverted next, so a zero is replaced first.
  if (vaclm == 0.0) vaclm = 1.0;
  if (vadibl == 0.0) vadibl = 1.0;
  // The two voltages combine like parallel resistors: 20 and 5 give 4, so the smaller one
  // dominates.
  const double va = vasat + (1.0 + p.Get("Pvag") * vgsteff / (esat * leff)) /
                                (1.0 / vaclm + 1.0 / vadibl);
  // The starting value has no effect when vds equals vdseff, as it then divides a zero. An absent
  // Pscbe2 makes vascbe infinite, which removes its term from the current.
  double vascbe = 1.0;
  if (vds - vdseff != 0.0 && leff != 0.0) {
    vascbe = leff / p.Get("Pscbe2") * std::exp(p.Get("Pscbe1") * litl / (vds - vdseff));
  }

  // 14. Current per width-to-length ratio.
  const double i0 = (1.0 - abulk * vdseff / (2.0 * g)) * vgsteff * ueff * cox * vdseff /
                    (1.0 + vdseff / (esat * leff));
  // The current at a width-to-length ratio of one, reduced by the series resistance, over the
  // wanted current. If that is 5e-5 for an id of 1e-3, u is 0.05, and leff = 9e-7 needs weff =
  // 1.8e-5.
  const double u = (1.0 + (vds - vdseff) / va) * i0 * (1.0 + (vds - vdseff) / vascbe) / id /
                   (1.0 + i0 * rds / vdseff);
  if (u == 0.0 || !std::isfinite(u)) return false;

  // 15. Drawn width.
  const double weff = leff / u;
  const double wln = p.Get("Wln", 1.0);
  const double wwn = p.Get("Wwn", 1.0);
  // The correction is evaluated at weff because the drawn width is still unknown, and is added
  // back on both sides.
  width = weff + 2.0 * Shortening(p.Get("WINT"), p.Get("WL"), p.Get("WW"), p.Get("WWL"), length,
                                  wln, weff, wwn);
  return IsPositiveFinite(width);
}

}  // namespace

// size holds the length on entry and the width on success. On false it is left untouched.
bool TCSpiceParameters::SolveMosSize(double vds, double vgs, double vbs, double id,
                                     double& size) {
  const double length = size;
  if (id == 0.0 || length == 0.0) return false;
  const ModelReader p(*this);
  const double level = p.Get("level", 1.0);
  const std::string& type = identity.modelType;
  // A leading P in either case marks a P-channel type. Flipping all four quantities turns vds =
  // -5, vgs = -3, id = -1e-3 into 5, 3 and 1e-3.
  const double s = !type.empty() && (type[0] == 'P' || type[0] == 'p') ? -1.0 : 1.0;
  vds *= s;
  vgs *= s;
  vbs *= s;
  id *= s;
  double width = 0.0;
  bool solved = false;
  // Levels are compared exactly. Any other level, 49 included, leaves solved false.
  if (level == 1.0) {
    solved = SolveLevel1(p, s, vds, vgs, vbs, id, length, width);
  } else if (level == 2.0) {
    solved = SolveLevel2(p, s, vds, vgs, vbs, id, length, width);
  } else if (level == 8.0) {
    solved = SolveLevel8(*this, s, vds, vgs, vbs, id, length, width);
  }
  if (!solved || !IsPositiveFinite(width)) return false;
  size = width;
  return true;
}
