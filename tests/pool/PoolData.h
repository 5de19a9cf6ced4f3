// Published data sets for the pool's tests, typed as a user types them, with
// a helper that reads them through the pool's study reading.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Pool.h"
#include "Variants.h"

namespace pooltest {

using Row = std::vector<std::pair<std::string, std::string>>;  // column, text; "study" the label

// dat.normand1999 (metadat 1.2-0): n1, m1, sd1, n2, m2, sd2 of length of stay.
inline std::vector<Row> normand() {
    const char* data[][7] = {
        {"Edinburgh", "155", "55", "47", "156", "75", "64"},
        {"Orpington-Mild", "31", "27", "7", "32", "29", "4"},
        {"Orpington-Moderate", "75", "64", "17", "71", "119", "29"},
        {"Orpington-Severe", "18", "66", "20", "18", "137", "48"},
        {"Montreal-Home", "8", "14", "8", "13", "18", "11"},
        {"Montreal-Transfer", "57", "19", "7", "52", "18", "4"},
        {"Newcastle", "34", "52", "45", "33", "41", "34"},
        {"Umea", "110", "21", "16", "183", "31", "27"},
        {"Uppsala", "60", "30", "27", "52", "23", "20"}};
    std::vector<Row> rows;
    for (const auto& d : data)
        rows.push_back({{"study", d[0]}, {"n1", d[1]}, {"m1", d[2]}, {"sd1", d[3]},
                        {"n2", d[4]}, {"m2", d[5]}, {"sd2", d[6]}});
    return rows;
}

// dat.normand1999 with the SDs squared, as the Variances page takes them.
inline std::vector<Row> normandVariances() {
    std::vector<Row> rows;
    for (const Row& r : normand()) {
        const auto sd = [&](const char* name) {
            for (const auto& [c, t] : r)
                if (c == name) return std::stod(t);
            return 0.0;
        };
        const auto text = [](double v) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0f", v);
            return std::string(buf);
        };
        rows.push_back({r[0], {"var1", text(sd("sd1") * sd("sd1"))}, r[1],
                        {"var2", text(sd("sd2") * sd("sd2"))}, r[4]});
    }
    return rows;
}

struct Table2x2 {
    const char* label;
    int a, b, c, d;  // events and non-events of the two samples
};

inline std::vector<Row> counts(const std::vector<Table2x2>& tables) {
    std::vector<Row> rows;
    for (const auto& t : tables)
        rows.push_back({{"study", t.label}, {"events1", std::to_string(t.a)},
                        {"n1", std::to_string(t.a + t.b)}, {"events2", std::to_string(t.c)},
                        {"n2", std::to_string(t.c + t.d)}});
    return rows;
}

// dat.bcg (metadat 1.2-0): tpos, tneg, cpos, cneg of the 13 trials.
inline std::vector<Table2x2> bcg() {
    return {{"Aronson 1948", 4, 119, 11, 128},
            {"Ferguson & Simes 1949", 6, 300, 29, 274},
            {"Rosenthal 1960", 3, 228, 11, 209},
            {"Hart & Sutherland 1977", 62, 13536, 248, 12619},
            {"Frimodt-Moller 1973", 33, 5036, 47, 5761},
            {"Stein & Aronson 1953", 180, 1361, 372, 1079},
            {"Vandiviere 1973", 8, 2537, 10, 619},
            {"TPT Madras 1980", 505, 87886, 499, 87892},
            {"Coetzee & Berjak 1968", 29, 7470, 45, 7232},
            {"Rosenthal 1961", 17, 1699, 65, 1600},
            {"Comstock 1974", 186, 50448, 141, 27197},
            {"Comstock & Webster 1969", 5, 2493, 3, 2338},
            {"Comstock 1976", 27, 16886, 29, 17825}};
}
// The nine trials with N <= 9999 a group (subset = -c(4, 8, 11, 13)).
inline std::vector<Table2x2> bcg9() {
    std::vector<Table2x2> out;
    const auto all = bcg();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i != 3 && i != 7 && i != 10 && i != 12) out.push_back(all[i]);
    return out;
}

// dat.hine1989 (metadat 1.2-0): ai of n1i, ci of n2i.
inline std::vector<Table2x2> hine() {
    return {{"Chopra 1985", 2, 37, 1, 42},       {"Mogensen 1971", 4, 40, 4, 40},
            {"Pitt 1978", 6, 101, 4, 106},        {"Darby 1972", 7, 96, 5, 95},
            {"Bennett 1970", 7, 103, 3, 103},     {"O'Brien 1976", 11, 143, 4, 142}};
}

inline const brevant::Variant& variant(const char* test, const char* name) {
    return *brevant::findVariant(test, name);
}

inline brevant::pool::StudyText studyText(const brevant::Variant& v, const Row& row) {
    brevant::pool::StudyText t;
    for (const auto& [column, text] : row) {
        if (column == "study") t.label = text;
        else if (column == "events1") t.events1 = text, t.counts = true;
        else if (column == "events2") t.events2 = text, t.counts = true;
        else if (column == "events") t.events1 = text, t.counts = true;
        else if (column == "items1") t.items1 = text;
        else if (column == "items2") t.items2 = text;
        else t.entries.set(v.option(column)->field, text);
    }
    return t;
}

// Reads every row (each must pass) and pools them.
inline brevant::pool::PoolResult poolRows(const brevant::Variant& v, const char* measure,
                                          const std::vector<Row>& rows,
                                          brevant::pool::Options options) {
    const brevant::pool::Measure* m = brevant::pool::findMeasure(v, measure);
    EXPECT_NE(m, nullptr) << measure;
    std::vector<brevant::pool::Study> studies;
    std::vector<std::size_t> rowNumbers;
    for (const Row& row : rows) {
        auto read = brevant::pool::readStudy(v, *m, studyText(v, row));
        if (const auto* r = std::get_if<brevant::Refusal>(&read)) {
            ADD_FAILURE() << "refused: " << r->message;
            continue;
        }
        studies.push_back(std::get<brevant::pool::Study>(read));
        rowNumbers.push_back(rowNumbers.size() + 2);
    }
    return brevant::pool::pool(v, *m, options, std::move(studies), std::move(rowNumbers));
}

}  // namespace pooltest
