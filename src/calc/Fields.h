// The entry fields of the six pages, by page, in layout order (row by row,
// left to right). These names are the fields' object names on the desktop
// pages, the keys of Entries in the calculations, the fields that the key
// filters judge and the fields that brevant-calc's options fill; every one of
// those reads them from here.
#pragma once

#include <array>
#include <string_view>

namespace brevant::fields {

namespace means {
inline constexpr std::string_view m1 = "m1fld";
inline constexpr std::string_view sd1 = "sd1fld";
inline constexpr std::string_view n1 = "n1fld";
inline constexpr std::string_view m2 = "m2fld";
inline constexpr std::string_view sd2 = "sd2fld";
inline constexpr std::string_view n2 = "n2fld";  // an N, or the r of Related
inline constexpr std::array all{m1, sd1, n1, m2, sd2, n2};
}  // namespace means

namespace variances {
inline constexpr std::string_view var1 = "var1Fld";
inline constexpr std::string_view n1 = "n1fld1";
inline constexpr std::string_view var2 = "var2Fld";
inline constexpr std::string_view n2 = "n2fld1";  // an N, or the r of Related
inline constexpr std::array all{var1, n1, var2, n2};
}  // namespace variances

namespace correlations {
inline constexpr std::string_view r1 = "r2Fld1";  // r1, or rab of Related
inline constexpr std::string_view n1 = "n12fld";  // N1, or the N of Related
inline constexpr std::string_view r2 = "r2Fld2";  // r2, or rbc of Related
inline constexpr std::string_view n2 = "n22fld";  // N2, or rac of Related
inline constexpr std::array all{r1, n1, r2, n2};
}  // namespace correlations

namespace proportions {
inline constexpr std::string_view p1 = "p1fld";  // p1, or the observed proportion
inline constexpr std::string_view n1 = "n3fld1";
inline constexpr std::string_view p2 = "p2fld";  // p2, or the expected proportion
inline constexpr std::string_view n2 = "n3fld2";
inline constexpr std::array all{p1, n1, p2, n2};
}  // namespace proportions

namespace alphas {
inline constexpr std::string_view a1 = "a1fld";
inline constexpr std::string_view n1 = "n4fld1";
inline constexpr std::string_view a2 = "a2fld";
inline constexpr std::string_view n2 = "n4fld2";  // an N, or the r of Related
inline constexpr std::array all{a1, n1, a2, n2};
}  // namespace alphas

namespace aucs {
inline constexpr std::string_view auc1 = "m5fld1";
inline constexpr std::string_view se1 = "sefld1";
inline constexpr std::string_view auc2 = "m5fld2";
inline constexpr std::string_view se2 = "sefld2";
inline constexpr std::string_view r = "r5Fld";
inline constexpr std::array all{auc1, se1, auc2, se2, r};
}  // namespace aucs

}  // namespace brevant::fields
