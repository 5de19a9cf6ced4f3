// The speed of the pictures: the figures from the details (core), and the
// drawing of each picture to an image at 100% and 200% and to SVG, on the
// help examples of all 13 variants. The counters give the sizes of what
// Copy Picture and Save Picture... produce (PNG and SVG bytes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <cmath>
#include <type_traits>
#include <vector>

#include "../tests/core/DetailsSupport.h"
#include "FigurePictures.h"

namespace {

using namespace detailtest;

struct Case {
    brevant::Test test;
    int variant;
    Details details;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> out;
        for (const Example& e : kHelpExamples)
            out.push_back({e.variant->test, e.variant->variant, detailsOf(*e.variant, e.texts)});
        return out;
    }();
    return all;
}

const QSize kSize(520, 260);

void BM_Figures(benchmark::State& state) {
    for (auto _ : state)
        for (const Case& c : cases()) {
            benchmark::DoNotOptimize(distributionFigure(c.details));
            benchmark::DoNotOptimize(intervalsFigure(c.test, c.variant, c.details));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases().size()));
}
BENCHMARK(BM_Figures)->Unit(benchmark::kMicrosecond);

template <typename Picture>
std::vector<Picture*> pictures() {
    std::vector<Picture*> out;
    for (const Case& c : cases()) {
        auto* p = new Picture;
        if constexpr (std::is_same_v<Picture, DistributionPicture>)
            p->setFigure(distributionFigure(c.details));
        else
            p->setFigure(intervalsFigure(c.test, c.variant, c.details));
        out.push_back(p);
    }
    return out;
}

QSize sizeOf(const FigurePicture* p) {
    if (auto* i = dynamic_cast<const IntervalsPicture*>(p))
        return {kSize.width(), i->heightForWidth(kSize.width())};
    return kSize;
}

// Arg 0: image at 100%, 1: image at 200%, 2: SVG.
template <typename Picture>
void BM_Render(benchmark::State& state) {
    static const std::vector<Picture*> all = pictures<Picture>();
    double bytes = 0;
    for (auto _ : state)
        for (const Picture* p : all) {
            if (state.range(0) == 2) {
                const QByteArray svg = p->toSvg(sizeOf(p));
                bytes += svg.size();
            } else {
                const QImage image = p->toImage(sizeOf(p), state.range(0) == 1 ? 2 : 1);
                benchmark::DoNotOptimize(image.constBits());
            }
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
    if (state.range(0) == 2)
        state.counters["svg_bytes"] = bytes / (state.iterations() * double(all.size()));
    else {
        // The PNG of Save Picture... (twice the size), once per run.
        double png = 0;
        for (const Picture* p : all) {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            p->toImage(sizeOf(p), 2).save(&buffer, "PNG");
            png += data.size();
        }
        state.counters["png_bytes"] = png / double(all.size());
    }
}
BENCHMARK_TEMPLATE(BM_Render, DistributionPicture)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Render, IntervalsPicture)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
