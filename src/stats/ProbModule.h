// Probabilities of the three test distributions of the program.
//
//   tprob  two-tailed P(|T| >= |t|) of Student's t, closed-form trigonometric
//          series for whole degrees of freedom (Abramowitz & Stegun 1964,
//          26.7.3 for odd and 26.7.4 for even df)
//   zprob  two-tailed P(|Z| >= |z|) of the standard normal, a series about the
//          midpoint of [0, |z|] up to 6.8 and an asymptotic formula above
//          (Laplace's continued fraction for Mills' ratio, shortened); its
//          distance from the exact tail is measured in ProbPropertiesTest
//   fprob  upper tail P(F(df1, df2) >= F) as an incomplete beta ratio, summed
//          with Soper's reduction formulae (Algorithm AS 63, Applied
//          Statistics 1973) under a coarse stop tolerance, with a six-term
//          Lanczos series for log-gamma
//
// Each method is followed step by step with its shortened constants and its
// stop rules, because the figures shown to the user depend on them; they are
// not meant to be replaced by more accurate library routines. All three cap
// their result at 0.9999 and never return 1.
//
// Domain. Degrees of freedom are truncated toward zero; the truncated df must
// lie in 0..1,000,000 for tprob and in 1..1,000,000 for fprob, whose F must
// not be negative. Outside it, or for a NaN argument, the functions return
// NaN before any step of their series (the series has no meaning there, its
// loops would run for up to df/2 passes, and a huge df could not be held in
// an integer). The pages pass at most 19996 df. Infinite statistics are
// inside the domain: their tail is 0.
#pragma once

namespace ProbModule {

double tprob(double t, double df);
double zprob(double z);
double fprob(double F, double df1, double df2);

// The log-gamma series that fprob uses (exposed for its tests).
double lngamma(double z);

}  // namespace ProbModule
