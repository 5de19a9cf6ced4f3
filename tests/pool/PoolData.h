// Published data sets for the pool's tests, typed as a user types them, with
// a helper that reads them through the pool's study reading.
#pragma once

#include <initializer_list>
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
    // clang-format off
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
    // clang-format on
    std::vector<Row> rows;
    for (const auto& d : data)
        rows.push_back({{"study", d[0]},
                        {"n1", d[1]},
                        {"m1", d[2]},
                        {"sd1", d[3]},
                        {"n2", d[4]},
                        {"m2", d[5]},
                        {"sd2", d[6]}});
    return rows;
}

// dat.normand1999 with the SDs squared, as the Variances page takes them.
inline std::vector<Row> normandVariances() {
    // Built anew from normand() on each call, so both sets share the same labels and group sizes
    // in the same order.
    std::vector<Row> rows;
    // Iterates over the temporary returned by normand(); the range-for keeps it alive for the
    // whole loop.
    for (const Row& r : normand()) {
        // Finds a column by name and parses its text with std::stod; a name the row lacks yields
        // 0.0, which would square to 0 here.
        const auto sd = [&](const char* name) {
            // A linear scan over the row's pairs; the first pair whose column matches wins.
            for (const auto& [c, t] : r)
                if (c == name) return std::stod(t);
            // Reached only when no pair in the row has the requested column.
            return 0.0;
        };
        // Formats a double with no decimals, so a fractional square would be rounded. Every SD in
        // normand() is a whole number, so each square is an exact integer and nothing is lost;
        // e.g. the first row's sd1 47 gives "2209" and sd2 64 gives "4096".
        const auto text = [](double v) {
            // The largest SD here is 64, so each square has at most four digits, well within 64
            // bytes.
            char buf[64];
            // snprintf writes at most sizeof buf bytes, terminator included.
            std::snprintf(buf, sizeof buf, "%.0f", v);
            return std::string(buf);
        };
        // Copies r[0] (study), r[1] (n1) and r[4] (n2) by position, with var1 and var2 placed
        // between them. The result reads study, var1, n1, var2, n2. m1 and m2 are not carried
        // over. Reordering the pairs built in normand() would change what these indices pick.
        rows.push_back({r[0],
                        {"var1", text(sd("sd1") * sd("sd1"))},
                        r[1],
                        {"var2", text(sd("sd2") * sd("sd2"))},
                        r[4]});
    }
    // Same number and order of rows as normand().
    return rows;
}

// One study's two-by-two table, turned into text rows by counts().
struct Table2x2 {
    // A plain pointer, so it must point at storage that outlives the table; the string literals
    // used below do.
    const char* label;
    // a and b are the first sample's events and non-events, c and d the second sample's.
    int a, b, c, d;  // events and non-events of the two samples
};

// Each Row gets study, events1, n1, events2 and n2, with each n being events plus non-events. E.g.
// a=4, b=119, c=11, d=128 gives n1 "123" and n2 "139". An empty vector yields no rows.
inline std::vector<Row> counts(const std::vector<Table2x2>& tables) {
    // One Row is appended per table.
    std::vector<Row> rows;
    // Sums are formed in int before std::to_string, so the totals are written as whole numbers.
    for (const auto& t : tables)
        rows.push_back({{"study", t.label},
                        {"events1", std::to_string(t.a)},
                        {"n1", std::to_string(t.a + t.b)},
                        {"events2", std::to_string(t.c)},
                        {"n2", std::to_string(t.c + t.d)}});
    // Rows come back in the same order as the tables.
    return rows;
}

// dat.bcg (metadat 1.2-0): tpos, tneg, cpos, cneg of the 13 trials.
inline std::vector<Table2x2> bcg() {
    // Thirteen tables in a fixed order. bcg9 drops entries by position in this order, so inserting
    // or moving an entry here changes which trials bcg9 keeps.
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
    // Filled with copies of the kept tables; bcg() itself is untouched.
    std::vector<Table2x2> out;
    // A fresh copy of all thirteen tables, indexed by position.
    const auto all = bcg();
    // Zero-based indices 3, 7, 10 and 12 are the one-based 4, 8, 11 and 13 of the subset named
    // above. Removing four of thirteen leaves nine.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i != 3 && i != 7 && i != 10 && i != 12) out.push_back(all[i]);
    // The nine kept tables stay in their original relative order.
    return out;
}

// dat.hine1989 (metadat 1.2-0): ai of n1i, ci of n2i.
inline std::vector<Table2x2> hine() {
    // The second and fourth numbers are non-events, so counts() adds each to its events to give
    // the group size. E.g. 2 and 37 give n1 39, and 1 and 42 give n2 43.
    return {{"Chopra 1985", 2, 37, 1, 42},    {"Mogensen 1971", 4, 40, 4, 40},
            {"Pitt 1978", 6, 101, 4, 106},    {"Darby 1972", 7, 96, 5, 95},
            {"Bennett 1970", 7, 103, 3, 103}, {"O'Brien 1976", 11, 143, 4, 142}};
}

// Rows of a table whose first cell is the study's label.
inline std::vector<Row> rowsOf(std::initializer_list<const char*> columns,
                               std::initializer_list<std::initializer_list<const char*>> data) {
    // The label is always stored first under "study", then the remaining cells are paired with
    // columns in order. Each inner list must hold at least one cell more than columns has names;
    // cells beyond that are not read.
    std::vector<Row> rows;
    // Each inner list is one study.
    for (const auto& cells : data) {
        // A fresh Row for each inner list, so pairs never carry over between studies.
        Row row;
        // Points at this study's first cell; it is advanced once for the label and once per
        // column.
        auto cell = cells.begin();
        // The first cell always becomes the label, whatever the column names are.
        row.emplace_back("study", *cell++);
        // The i-th column name takes the (i+1)-th cell.
        for (const char* column : columns) row.emplace_back(column, *cell++);
        // Moved, since row is rebuilt on the next pass.
        rows.push_back(std::move(row));
    }
    // One Row per inner list, in the order given; an empty data list gives no rows.
    return rows;
}

// dat.egger2001 (metadat 1.2-0): ai of n1i (magnesium), ci of n2i (control).
inline std::vector<Table2x2> egger() {
    // Sixteen tables. The last one's counts run into the tens of thousands, so counts() writes
    // totals such as 2216 + 26795 = 29011 for its first group.
    return {
        {"Morton 1984", 1, 39, 2, 34},       {"Rasmussen 1986", 9, 126, 23, 112},
        {"Smith 1986", 2, 198, 7, 193},      {"Abraham 1987", 1, 47, 1, 45},
        {"Feldstedt 1988", 10, 140, 8, 140}, {"Shechter 1989", 1, 58, 9, 47},
        {"Ceremuzynski 1989", 1, 24, 3, 20}, {"Bertschat 1989", 0, 22, 1, 20},
        {"Singh 1990", 6, 70, 11, 64},       {"Pereira 1990", 1, 26, 7, 20},
        {"Shechter 1991", 2, 87, 12, 68},    {"Golf 1991", 5, 18, 13, 20},
        {"Thogersen 1991", 4, 126, 8, 114},  {"LIMIT-2 1992", 90, 1069, 118, 1039},
        {"Shechter 1995", 4, 103, 17, 91},   {"ISIS-4 1995", 2216, 26795, 2103, 26936},
    };
}

// dat.nielweise2007 (metadat 1.2-0): ai of n1i, ci of n2i.
inline std::vector<Table2x2> nielweise() {
    // Several tables hold zero events. The first has 0 events of 116 in its first group, and the
    // fifteenth has 0 of 118 against 0 of 105. counts() passes these to readStudy unchanged as
    // "0".
    return {
        {"Bach 1996", 0, 116, 3, 114},         {"George 1997", 1, 43, 3, 32},
        {"Maki 1997", 2, 206, 9, 186},         {"Raad 1997", 0, 130, 7, 129},
        {"Heard 1998", 5, 146, 6, 151},        {"Collin 1999", 1, 97, 4, 135},
        {"Hannan 1999", 1, 173, 3, 174},       {"Marik 1999", 1, 73, 2, 37},
        {"Pierce 2000", 1, 96, 19, 84},        {"Sheng 2000", 1, 112, 2, 120},
        {"Chatzinikolaou 2003", 0, 66, 7, 57}, {"Corral 2003", 0, 70, 1, 57},
        {"Brun-Buisson 2004", 3, 185, 5, 170}, {"Leon 2004", 6, 181, 11, 169},
        {"Yucel 2004", 0, 118, 0, 105},        {"Moretti 2005", 0, 252, 1, 261},
        {"Rupp 2005", 1, 344, 3, 359},         {"Osma 2006", 4, 60, 1, 68},
    };
}

// dat.bourassa1996 (metadat 1.2-0), the 54 combined samples: left-handed
// lh.le of lh.le + lh.re against right-handed rh.le of rh.le + rh.re.
inline std::vector<Table2x2> bourassa() {
    // 54 tables in the Table2x2 layout. Some hold a zero cell: the fourteenth has b = 0, so
    // counts() gives n1 equal to its 27 events.
    return {
        {"Mills 1925 1", 93, 17, 130, 760},
        {"Downey 1927 2", 140, 91, 305, 697},
        {"Miles 1930 3", 16, 14, 43, 114},
        {"Quinan 1931 4", 102, 97, 597, 1898},
        {"Jasper 1932 5", 17, 14, 38, 80},
        {"Lund 1932 6", 10, 2, 52, 170},
        {"Eyre 1933 7", 7, 2, 15, 169},
        {"Updegraff 1933 8", 4, 2, 15, 38},
        {"Gates 1936 9", 2, 3, 24, 39},
        {"Witty 1936 10", 3, 4, 18, 39},
        {"Fink 1938 11", 4, 3, 29, 89},
        {"Castner 1939 12", 2, 1, 20, 49},
        {"Schonell 1941 13", 3, 2, 19, 45},
        {"Lavery 1944 14", 27, 0, 101, 261},
        {"Hildreth 1945 15", 9, 11, 59, 98},
        {"Stevenson 1953 16", 5, 2, 23, 38},
        {"Merrell 1957 17", 20, 13, 137, 327},
        {"Meuhl 1963 18", 6, 8, 14, 34},
        {"Harmon 1966 19", 8, 5, 31, 56},
        {"Rengstorff 1967 20", 241, 211, 1587, 3440},
        {"Stephens 1967 21", 19, 10, 27, 33},
        {"Stephens 1967 22", 2, 2, 33, 84},
        {"Dawson 1972 23", 8, 2, 29, 56},
        {"Gur 1974 24", 13, 15, 17, 42},
        {"Chaurasia 1976 25", 10, 20, 97, 186},
        {"Hardyck 1976 26", 429, 311, 2528, 4418},
        {"Dawson 1977 27", 10, 10, 12, 48},
        {"Gur 1977 28", 11, 11, 56, 122},
        {"Van-Camp 1977 29", 18, 20, 118, 155},
        {"Birkett 1979 30", 38, 14, 39, 34},
        {"Hovsepian 1980 31", 19, 6, 16, 33},
        {"Porac 1980 32", 19, 12, 172, 352},
        {"Porac 1981 33", 411, 198, 1075, 3463},
        {"Hebben 1981 34", 9, 8, 51, 123},
        {"Noonan 1981 35", 26, 34, 42, 90},
        {"Van-Camp 1981 36", 4, 2, 43, 65},
        {"Combs 1983 37", 18, 19, 31, 75},
        {"Rymar 1983 38", 31, 8, 271, 543},
        {"Rymar 1983 39", 11, 21, 180, 353},
        {"Nachson 1983 40", 37, 27, 190, 260},
        {"Nachson 1983 41", 467, 300, 2501, 3464},
        {"Shan-Ming 1985 42", 16, 15, 68, 333},
        {"Hoogmaartens 1987 43", 10, 2, 32, 84},
        {"Whittington 1987 44", 563, 320, 2703, 6927},
        {"Costeff 1988 45", 5, 1, 14, 37},
        {"Brown 1988 46", 19, 6, 29, 132},
        {"Bryden 1988 47", 46, 32, 48, 171},
        {"Bryden 1989 48", 89, 70, 143, 384},
        {"Levander 1989 49", 25, 53, 16, 68},
        {"Dargent-Pare 1992 50", 141, 54, 374, 1519},
        {"Dargent-Pare 1992 51", 23, 17, 89, 505},
        {"Dargent-Pare 1992 52", 32, 13, 128, 440},
        {"Dargent-Pare 1992 53", 20, 12, 163, 376},
        {"Dargent-Pare 1992 54", 30, 8, 129, 447},
    };
}

// dat.debruin2009 (metadat 1.2-0): xi of ni, against an expected .5.
inline std::vector<Row> deBruin() {
    // Single-sample rows. studyText maps "events" to events1 and marks the study as counts, while
    // n and expected go to the variant's options. Each row's expected is ".5", written without a
    // leading zero.
    return rowsOf({"events", "n", "expected"}, {
                                                   {"Andrade et al. 2005", "11", "29", ".5"},
                                                   {"Fairley et al. 2003", "24", "33", ".5"},
                                                   {"Goujard et al. 2003", "179", "326", ".5"},
                                                   {"Holzemer et al. 2006", "82", "240", ".5"},
                                                   {"Knobel et al. 1999", "60", "110", ".5"},
                                                   {"Murphy et al. 2002", "11", "29", ".5"},
                                                   {"Pradier et al. 2003", "99", "244", ".5"},
                                                   {"Rathbun et al. 2005", "9", "17", ".5"},
                                                   {"Remien et al. 2005", "88", "215", ".5"},
                                                   {"Tuldra et al. 2000", "17", "26", ".5"},
                                                   {"van Servellen 2005", "26", "138", ".5"},
                                                   {"Wagner et al. 2006", "23", "55", ".5"},
                                                   {"Wohl et al. 2006", "40", "54", ".5"},
                                               });
}

// dat.lehmann2018 (metadat 1.2-0), the 12 within-subjects studies: red against
// control.
inline std::vector<Row> lehmannMeans() {
    // Paired rows with one n and a correlation r per study rather than two group sizes. Every
    // column here is looked up as an option of the variant in studyText.
    return rowsOf(
        {"m1", "sd1", "m2", "sd2", "n", "r"},
        {
            {"Roberts et al., 2010 - Exp 2 (1)", "3.66", "0.59976", "3.44666666666667",
             "0.608566724936551", "15", "0.66"},
            {"Roberts et al., 2010 - Exp 2 (2)", "3.6533", "0.4486", "3.45556666666667",
             "0.482089580818061", "15", "0.92"},
            {"Wartenberg et al., 2011 - Exp 1 - In Group (3)", "3", "1.18", "2.76", "1.13", "39",
             "0.856"},
            {"Gilston & Privitera, 2016 - Exp 1 - Healthy (4)", "5.65", "1.51", "3.09", "1.09",
             "54", "0.893"},
            {"Roberts et al., 2010 - Exp 1 (5)", "4.49655172413793", "1.22765400820122",
             "4.26321839080459", "1.18381876686023", "30", "0.66"},
            {"Roberts et al., 2010 - Exp 1 (6)", "4.59655172413793", "1.09544511501033",
             "4.40459770114942", "0.915125898565832", "30", "0.92"},
            {"Roberts et al., 2010 - Exp 3 (7)", "4.816", "0.9008", "4.884", "0.8494", "25",
             "0.92"},
            {"Roberts et al., 2010 - Exp 3 (8)", "4.86957", "0.7486", "4.90435", "0.73018", "23",
             "0.66"},
            {"Young, 2015 - Exp 1 - More Attractive (9)", "4.29", "0.86", "4.17", "0.81", "19",
             "0.965"},
            {"Young, 2015 - Exp 2 - More Attractive (10)", "4.301", "1.106", "4.19", "1.068", "46",
             "0.975"},
            {"Pazda et al., 2017 - Exp 1 (11)", "7.81", "1.21", "7.58", "1.41", "115", "0.84"},
            {"Pazda et al., 2017 - Exp 2 (12)", "8.0811", "1.28293", "7.9474", "1.39381", "228",
             "0.803"},
        });
}

// The same with the SDs squared, as the Variances page takes them.
inline std::vector<Row> lehmannVariances() {
    // The same twelve studies in the same order as lehmannMeans, with each SD squared and typed
    // out. E.g. 1.18 and 1.13 become 1.3924 and 1.2769 in the third row. These squares keep their
    // decimals because they are written as text, not formatted with %.0f as in normandVariances.
    return rowsOf(
        {"var1", "var2", "n", "r"},
        {
            {"Roberts et al., 2010 - Exp 2 (1)", "0.3597120576", "0.3703534587", "15", "0.66"},
            {"Roberts et al., 2010 - Exp 2 (2)", "0.20124196", "0.232410363933334", "15", "0.92"},
            {"Wartenberg et al., 2011 - Exp 1 - In Group (3)", "1.3924", "1.2769", "39", "0.856"},
            {"Gilston & Privitera, 2016 - Exp 1 - Healthy (4)", "2.2801", "1.1881", "54", "0.893"},
            {"Roberts et al., 2010 - Exp 1 (5)", "1.50713436385252", "1.40142687277048", "30",
             "0.66"},
            {"Roberts et al., 2010 - Exp 1 (6)", "1.2", "0.837455410225922", "30", "0.92"},
            {"Roberts et al., 2010 - Exp 3 (7)", "0.81144064", "0.72148036", "25", "0.92"},
            {"Roberts et al., 2010 - Exp 3 (8)", "0.56040196", "0.5331628324", "23", "0.66"},
            {"Young, 2015 - Exp 1 - More Attractive (9)", "0.7396", "0.6561", "19", "0.965"},
            {"Young, 2015 - Exp 2 - More Attractive (10)", "1.223236", "1.140624", "46", "0.975"},
            {"Pazda et al., 2017 - Exp 1 (11)", "1.4641", "1.9881", "115", "0.84"},
            {"Pazda et al., 2017 - Exp 2 (12)", "1.6459093849", "1.9427063161", "228", "0.803"},
        });
}

// dat.michael2013 (metadat 1.2-0): brain image (sample 1) against none.
inline std::vector<Row> michael() {
    // Twelve two-group rows in the column order m1, sd1, n1, m2, sd2, n2. rowsOf pairs each cell
    // with these names by position, so a cell out of place would be read under the wrong column.
    return rowsOf(
        {"m1", "sd1", "n1", "m2", "sd2", "n2"},
        {
            {"McCabe and Castel, 2008 - Experiment 3 - No Critique", "3.12", "0.65", "26", "2.89",
             "0.79", "28"},
            {"Michael et al., 2013 - Experiment 1", "2.86", "0.61", "98", "2.9", "0.58", "99"},
            {"Michael et al., 2013 - Experiment 2", "2.85", "0.57", "33", "2.62", "0.54", "42"},
            {"Michael et al., 2013 - Experiment 3", "3.07", "0.55", "21", "2.96", "0.36", "24"},
            {"Michael et al., 2013 - Experiment 4", "2.89", "0.6", "184", "2.93", "0.6", "184"},
            {"Michael et al., 2013 - Experiment 5", "2.91", "0.52", "255", "2.86", "0.59", "274"},
            {"McCabe and Castel, 2008 - Experiment 3 - Critique", "3", "0.54", "28", "2.69", "0.55",
             "26"},
            {"Michael et al., 2013 - Experiment 6", "2.6", "0.83", "55", "2.5", "0.84", "58"},
            {"Michael et al., 2013 - Experiment 7", "2.74", "0.51", "34", "2.41", "0.78", "34"},
            {"Michael et al., 2013 - Experiment 8", "2.68", "0.69", "93", "2.73", "0.67", "98"},
            {"Michael et al., 2013 - Experiment 9", "2.72", "0.68", "95", "2.54", "0.66", "99"},
            {"Michael et al., 2013 - Experiment 10", "2.64", "0.71", "97", "2.66", "0.65", "94"},
        });
}

// dat.curtis1998 (metadat 1.2-0): elevated (1) against ambient CO2 (2), 102 rows.
inline std::vector<Row> curtis() {
    // 102 rows in the same column layout as michael. Many groups hold only 2 or 3 units, and some
    // SDs are small fractions, such as 0.014 in the row whose label ends 394.
    return rowsOf({"m1", "sd1", "n1", "m2", "sd2", "n2"},
                  {
                      {"44 ALNUS 21", "6.8169", "1.769982", "3", "3.945", "1.115797", "5"},
                      {"44 ALNUS 22", "2.5961", "0.6674662", "5", "2.2512", "0.3275839", "5"},
                      {"121 ACER 27", "2.99", "0.856", "5", "1.93", "0.552", "5"},
                      {"121 QUERCUS 32", "5.91", "1.742", "5", "6.62", "1.631", "5"},
                      {"121 MALUS 35", "4.61", "1.407", "4", "4.1", "1.257", "4"},
                      {"121 ACER 38", "10.78", "1.163", "5", "6.42", "2.026", "3"},
                      {"159 CASTANEA 44", "153.5", "27.1932", "3", "127.3", "47.4582", "3"},
                      {"183 CITRUS 63", "1439", "142.028", "3", "1140.6", "82.965", "3"},
                      {"209 CASTANEA 86", "183.6", "39.06", "20", "144.1", "25.7", "20"},
                      {"209 CASTANEA 87", "71.72", "14.3", "16", "59.94", "14.28", "16"},
                      {"210 CASTANEA 95", "45.8", "15.8", "20", "28.2", "11.9", "23"},
                      {"210 CASTANEA 96", "72.5", "15", "24", "60.5", "14", "24"},
                      {"290 PINUS 120", "59.1", "12.9", "8", "46.4", "13.1", "8"},
                      {"290 NOTHOFAGUS 125", "4.9", "1.9", "8", "4.2", "1", "8"},
                      {"290 PSEUDOTSUGA 130", "19", "5.4", "8", "18.5", "8.1", "8"},
                      {"468 CASTANEA 163", "146", "10", "5", "136", "35", "5"},
                      {"470 CASTANEA 170", "129", "59", "12", "90.4", "36", "12"},
                      {"503 PINUS 182", "6.91", "3.22", "5", "6.81", "1.57", "5"},
                      {"505 QUERCUS 208", "17.89", "10.185", "5", "14.62", "2.294", "5"},
                      {"505 QUERCUS 209", "14.68", "5.013", "5", "11.18", "5.749", "5"},
                      {"506 LIRIODENDRON 230", "63.97", "7.66", "5", "54.03", "1.62", "5"},
                      {"506 LIRIODENDRON 231", "6.01", "1.02", "5", "4.93", "1.35", "5"},
                      {"510 QUERCUS 236", "14.15", "8.6467", "6", "8.2", "3.3558", "6"},
                      {"510 PINUS 242", "2.2", "0.4111", "10", "1.33", "0.1897", "10"},
                      {"550 BETULA 254", "23.11", "0.8443", "22", "14.94", "0.8443", "22"},
                      {"553 PICEA 256", "262.1", "16.4", "6", "235.5", "15", "6"},
                      {"553 PICEA 257", "273.3", "14", "6", "236.4", "7.5", "6"},
                      {"582 PIPER 267", "10.14", "2.52", "4", "8.81", "2.06", "4"},
                      {"582 SENNA 277", "15.72", "2.76", "4", "13.22", "1.94", "4"},
                      {"582 MYRIOCARPA 287", "9.01", "2.58", "4", "9.8", "2.06", "4"},
                      {"582 CECROPIA 296", "21.33", "3.06", "4", "18.6", "2.34", "4"},
                      {"582 TRICHOSPERMUM 306", "14.68", "2.82", "4", "12.18", "2.46", "4"},
                      {"596 BETULA 313", "8.36", "3.915", "10", "5.3", "6.625", "10"},
                      {"596 BETULA 320", "7.91", "1.809", "10", "3.6", "3.026", "10"},
                      {"596 BETULA 327", "12.45", "6.944", "10", "4.98", "3.937", "10"},
                      {"596 BETULA 334", "7.84", "3.324", "10", "4.01", "2.106", "10"},
                      {"666 PINUS 343", "0.09316", "0.071404", "10", "0.07382", "0.083294", "10"},
                      {"666 PINUS 344", "0.59046", "0.410369", "10", "0.41117", "0.255702", "10"},
                      {"2003 BETULA 392", "4.77", "0.198", "2", "3.83", "0.1414", "2"},
                      {"2003 BETULA 393", "3.74", "0.0424", "2", "3.4", "0.0566", "2"},
                      {"2003 BETULA 394", "3.15", "0.297", "2", "2.4", "0.014", "2"},
                      {"2003 BETULA 395", "3.78", "0.424", "2", "3.17", "0.424", "2"},
                      {"2026 PINUS 410", "2.15", "0.36", "16", "1.7", "0.32", "16"},
                      {"2026 PINUS 411", "1.76", "0.28", "16", "1.66", "0.28", "16"},
                      {"2037 ACER 441", "47.38", "5.015", "2", "32.99", "5.375", "2"},
                      {"2037 ACER 442", "258.53", "50.315", "2", "221", "32.542", "2"},
                      {"2037 ACER 443", "482.04", "14.801", "2", "396.31", "41.697", "2"},
                      {"2037 QUERCUS 444", "30.59", "2.152", "2", "44.8", "7.879", "2"},
                      {"2037 QUERCUS 445", "172.4", "23.678", "2", "44.93", "11.845", "2"},
                      {"2037 QUERCUS 446", "277.46", "14.834", "2", "187.67", "26.635", "2"},
                      {"2037 ACER 447", "23.08", "4.294", "2", "18.8", "4.668", "2"},
                      {"2037 ACER 448", "196.8", "26.614", "2", "109.07", "29.574", "2"},
                      {"2037 ACER 449", "254.39", "32.624", "2", "168.88", "20.734", "2"},
                      {"2037 BETULA 450", "31.1", "1.073", "2", "29.36", "3.943", "2"},
                      {"2037 BETULA 451", "186", "17.729", "2", "161.05", "8.876", "2"},
                      {"2037 BETULA 452", "232.37", "8.867", "2", "232.69", "17.897", "2"},
                      {"2037 FRAXINUS 453", "25.19", "2.151", "2", "23.2", "1.078", "2"},
                      {"2037 FRAXINUS 454", "120.8", "20.773", "2", "114.68", "26.625", "2"},
                      {"2037 FRAXINUS 455", "262.77", "17.832", "2", "168.74", "26.83", "2"},
                      {"2037 BETULA 456", "38.36", "3.215", "2", "26.49", "1.79", "2"},
                      {"2037 BETULA 457", "178.33", "11.833", "2", "161.74", "14.856", "2"},
                      {"2037 BETULA 458", "186.26", "11.834", "2", "180.48", "11.867", "2"},
                      {"2039 POPULUSX 479", "113", "4.472", "5", "76", "6.708", "5"},
                      {"2039 POPULUSX 480", "75", "8.944", "5", "60", "8.944", "5"},
                      {"2045 PICEA 523", "4.773", "2.1477", "48", "3.862", "1.4272", "48"},
                      {"2045 PICEA 524", "3.272", "0.9215", "48", "2.49", "0.6582", "48"},
                      {"2045 PICEA 525", "5.249", "1.6628", "48", "4.031", "1.2956", "48"},
                      {"2045 PICEA 526", "2.798", "0.5958", "48", "2.35", "0.582", "48"},
                      {"2048 PICEA 547", "0.333", "0.147", "10", "0.243", "0.118", "10"},
                      {"2048 PICEA 548", "0.64", "0.154", "10", "0.443", "0.13", "10"},
                      {"2048 PICEA 561", "0.498", "0.163", "10", "0.328", "0.127", "10"},
                      {"2048 PICEA 562", "0.824", "0.234", "10", "0.55", "0.112", "10"},
                      {"2048 PINUS 575", "0.843", "0.234", "10", "0.599", "0.132", "10"},
                      {"2048 PINUS 576", "1.533", "0.395", "10", "0.842", "0.151", "10"},
                      {"2110 POPULUS 614", "562.8", "62.3863", "5", "381.6", "64.3988", "5"},
                      {"2110 POPULUS 615", "374.4", "109.5673", "5", "298.2", "96.3745", "5"},
                      {"2117 PICEA 623", "1.092", "0.0297", "2", "0.971", "0.0255", "2"},
                      {"2117 PICEA 624", "1.12", "0.0141", "2", "0.975", "0.0127", "2"},
                      {"2117 BETULA 636", "6.91", "0.3111", "2", "5.95", "0.198", "2"},
                      {"2117 BETULA 637", "6.94", "0.4243", "2", "5.78", "0.099", "2"},
                      {"2217 MARANTHES 721", "16.959", "2.186", "5", "10.578", "1.21", "5"},
                      {"2223 ACER 725", "2.4", "0.5634", "6", "2.24", "0.3919", "6"},
                      {"2223 ACER 726", "16.98", "1.9596", "6", "10.96", "1.9351", "6"},
                      {"2223 ACER 727", "28.18", "3.2333", "6", "19.5", "2.2535", "6"},
                      {"2223 QUERCUS 731", "3.09", "0.7348", "6", "2.04", "0.3674", "6"},
                      {"2223 QUERCUS 732", "13.8", "2.425", "6", "4.36", "2.474", "6"},
                      {"2223 QUERCUS 733", "18.2", "3.1843", "6", "14.79", "3.5028", "6"},
                      {"2223 ACER 737", "1.9", "0.1225", "6", "1.51", "0.1715", "6"},
                      {"2223 ACER 738", "10.23", "0.6124", "6", "5.89", "1.3962", "6"},
                      {"2223 ACER 739", "16.59", "2.9149", "6", "13.8", "1.5922", "6"},
                      {"2223 BETULA 743", "2.34", "0.2694", "6", "2.24", "0.3919", "6"},
                      {"2223 BETULA 744", "16.22", "2.8414", "6", "11.48", "2.0086", "6"},
                      {"2223 BETULA 745", "24.55", "1.3962", "6", "19.95", "2.3025", "6"},
                      {"2223 FRAXINUS 749", "1.51", "0.1715", "6", "2.14", "0.4899", "6"},
                      {"2223 FRAXINUS 750", "9.12", "1.5922", "6", "5.49", "1.3227", "6"},
                      {"2223 FRAXINUS 751", "18.62", "2.1556", "6", "13.49", "0.7593", "6"},
                      {"2223 BETULA 755", "1.9", "0.2205", "6", "1.48", "0.1715", "6"},
                      {"2223 BETULA 756", "14.45", "1.6657", "6", "8.71", "1.5187", "6"},
                      {"2223 BETULA 757", "16.98", "0.5389", "6", "16.59", "0.9553", "6"},
                      {"2224 QUERCUS 765", "16.9", "1.7321", "3", "7.2", "2.5981", "3"},
                      {"2224 ACER 774", "7.2", "1.7321", "3", "4.6", "1.7321", "3"},
                      {"2224 POPULUS 783", "102.6", "6.2354", "3", "69.7", "3.6373", "3"},
                  });
}

// dat.craft2003 (metadat 1.2-0), the 9 studies with all three correlations:
// a cognitive anxiety, b performance, c somatic anxiety.
inline std::vector<Row> craft() {
    // Each study carries three correlations among the same three variables plus one n. rab, rbc
    // and rac reach the variant's options by name, and some are negative, e.g. -0.55 and -0.48 in
    // the first row.
    return rowsOf({"rab", "rbc", "rac", "n"}, {
                                                  {"Study 1", "-0.55", "-0.48", "0.47", "142"},
                                                  {"Study 3", "0.53", "-0.12", "0.52", "37"},
                                                  {"Study 6", "0.44", "0.46", "0.67", "16"},
                                                  {"Study 10", "-0.39", "-0.17", "0.21", "14"},
                                                  {"Study 22", "0.23", "0.08", "0.45", "100"},
                                                  {"Study 26", "-0.52", "-0.43", "0.57", "51"},
                                                  {"Study 28", "0.14", "0.02", "0.56", "128"},
                                                  {"Study 36", "-0.01", "-0.16", "0.62", "70"},
                                                  {"Study 38", "-0.27", "-0.13", "0.63", "30"},
                                              });
}

// Looks a variant up by test and name.
inline const brevant::Variant& variant(const char* test, const char* name) {
    // The pointer from findVariant is dereferenced as returned, so the caller must pass a test and
    // name that resolve to a variant.
    return *brevant::findVariant(test, name);
}

// Turns one Row into the text form readStudy takes, keeping every value exactly as typed; parsing
// and validation are left to readStudy.
inline brevant::pool::StudyText studyText(const brevant::Variant& v, const Row& row) {
    brevant::pool::StudyText t;
    // Columns are handled in the row's order. For the label and event fields, a repeated column's
    // later text is the one kept.
    for (const auto& [column, text] : row) {
        // "study" fills the label. "events1", "events2" and the one-sample "events" fill the event
        // fields and set counts, with "events" sharing events1 with the two-sample form. items1
        // and items2 are stored without setting counts. Any other column goes through
        // v.option(column) to its field in entries, so that column must be an option of v.
        if (column == "study")
            t.label = text;
        else if (column == "events1")
            t.events1 = text, t.counts = true;
        else if (column == "events2")
            t.events2 = text, t.counts = true;
        else if (column == "events")
            t.events1 = text, t.counts = true;
        else if (column == "items1")
            t.items1 = text;
        else if (column == "items2")
            t.items2 = text;
        else
            t.entries.set(v.option(column)->field, text);
    }
    // The result holds unparsed text only; whether it describes a valid study is decided by
    // readStudy.
    return t;
}

// Reads every row (each must pass) and pools them.
inline brevant::pool::PoolResult poolRows(const brevant::Variant& v, const char* measure,
                                          const std::vector<Row>& rows,
                                          brevant::pool::Options options) {
    // The measure is looked up by name within the variant.
    const brevant::pool::Measure* m = brevant::pool::findMeasure(v, measure);
    // EXPECT_NE is non-fatal: it records a failure that names the measure, and execution goes on.
    EXPECT_NE(m, nullptr) << measure;
    // studies and rowNumbers grow together. Each accepted row appends to both and each refused row
    // to neither, so they stay parallel and equal in length.
    std::vector<brevant::pool::Study> studies;
    std::vector<std::size_t> rowNumbers;
    for (const Row& row : rows) {
        // studyText converts the row first, and both calls take the same variant. readStudy
        // returns either a Refusal or a Study.
        auto read = brevant::pool::readStudy(v, *m, studyText(v, row));
        if (const auto* r = std::get_if<brevant::Refusal>(&read)) {
            // ADD_FAILURE marks the test failed without stopping it, so every refused row in the
            // set is reported with its own message.
            ADD_FAILURE() << "refused: " << r->message;
            // A refused row adds nothing, so the pool is built from the accepted rows alone.
            continue;
        }
        // Reached only when read holds a Study, so std::get here cannot throw.
        studies.push_back(std::get<brevant::pool::Study>(read));
        // Numbers count accepted rows only, starting at 2. If rows 0 and 2 are accepted and row 1
        // is refused, they get 2 and 3, so after a refusal the numbers no longer follow positions
        // in rows.
        rowNumbers.push_back(rowNumbers.size() + 2);
    }
    // Both vectors are moved into pool along with the caller's options. If every row is refused,
    // studies reaches pool empty.
    return brevant::pool::pool(v, *m, options, std::move(studies), std::move(rowNumbers));
}

}  // namespace pooltest
