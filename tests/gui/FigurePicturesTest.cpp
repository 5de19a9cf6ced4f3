// The pictures, rendered offscreen and looked at as a person would: the
// observed statistic's marker where the drawn axis puts it, the shaded area
// in both tails and nowhere else, an unavailable interval with no line, the
// solved point of a power curve on its target line, SVG with the same
// texts, Copy Picture and Save Picture..., and the pictures in the Details
// window.
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>

#include "../core/DetailsSupport.h"
#include "DetailsPictures.h"
#include "DetailsWnd.h"
#include "FigurePictures.h"
#include "FileChooser.h"
#include "GuiTestSupport.h"

using namespace detailtest;

Q_DECLARE_METATYPE(const VariantCase*)
Q_DECLARE_METATYPE(std::vector<std::string_view>)

namespace {

// Answers the dialog with `answer` typed in `folder` (an absolute answer
// names its own folder), and the replacing questions with `replace`.
class FixedChooser : public FileChooser {
public:
    std::optional<Choice> chooseSaveFile(QWidget*, const QString&, const QString& suggested,
                                         const QStringList& filters) override {
        ++asked;
        lastSuggested = suggested;
        lastFilters = filters;
        if (answer.isEmpty()) return std::nullopt;
        return Choice{folder, answer, ending};
    }
    bool confirm(QWidget*, const QString& question) override {
        questions << question;
        return replace;
    }
    QString folder = QDir::tempPath();
    QString answer;
    QString ending = QStringLiteral("png");
    bool replace = true;
    QString lastSuggested;
    QStringList lastFilters;
    QStringList questions;
    int asked = 0;
};

// A light palette whose colours the checks can tell apart.
QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    return p;
}

// The accents of the light palette: vermillion #D55E00 (the observed value,
// estimates, the solved point) and blue #0072B2 (shading, target).
bool isAccent(QRgb c) { return qRed(c) > 160 && qGreen(c) < 140 && qBlue(c) < 90; }
bool isShade(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 10; }
bool isDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
// Any grey ink, also a 1-pixel line antialiased over two columns.
bool isInk(QRgb c) {
    return qRed(c) < 200 && std::abs(qRed(c) - qGreen(c)) < 30 && std::abs(qRed(c) - qBlue(c)) < 30;
}

// Centres of the runs of pixels in one row that pass `test`.
template <typename Pred>
std::vector<double> runCentres(const QImage& image, int row, Pred test, int from = 0, int to = -1) {
    if (to < 0) to = image.width();
    std::vector<double> centres;
    int start = -1;
    for (int x = from; x <= to; ++x) {
        const bool hit = x < to && test(image.pixel(x, row));
        if (hit && start < 0) start = x;
        if (!hit && start >= 0) {
            centres.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The longest run of pixels passing `test` in one row between two columns.
template <typename Pred>
int longestRun(const QImage& image, int row, int from, int to, Pred test) {
    int best = 0, run = 0;
    for (int x = from; x < to; ++x) {
        run = test(image.pixel(x, row)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The texts of an SVG document's <text> elements, in order.
QStringList svgTexts(const QByteArray& svg, bool* wellFormed) {
    QXmlStreamReader xml(svg);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    *wellFormed = !xml.hasError();
    return texts;
}

Details detailsOfExample(const VariantCase& v, const std::vector<std::string_view>& texts,
                         const DetailOptions& options = {}) {
    return detailsOf(v, texts, options);
}

brevant::PowerCurveFigure powerCurve() {
    // power = 1 - exp(-N / 30): .80 at N = 30 ln 5 = 48.28.
    brevant::PowerCurveFigure f;
    f.available = true;
    for (int n = 10; n <= 200; n += 2) f.points.push_back({double(n), 1 - std::exp(-n / 30.0)});
    f.targetPower = 0.8;
    f.solved = brevant::CurvePoint{30 * std::log(5.0), 0.8};
    f.xLabel = "N";
    f.label = "N = 49 for power .80";
    f.description = "Power rises with N and reaches .80 at N = 49";
    return f;
}

}  // namespace

class FigurePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void distributionMarkerAndShading_data();
    void distributionMarkerAndShading();
    void unavailableIntervalHasNoLine();
    void solvedPointLiesOnTheTargetLine();
    void powerLineOnlyWithATargetOrASolvedPoint();
    void picturesTellTheirReasonToScreenReaders();
    void svgParsesWithTheSameTexts();
    void copyPutsAnImageOnTheClipboard();
    void savesPngAndSvgThroughTheChooser();
    void unwritableFileGivesMessageAndKeepsNothing();
    void typedNameIsOneFileInTheFolderShown();
    void replacingAsksAboutTheFileReallyReplaced();
    void theRealDialogTakesATypedNameWhole();
    void detailsWindowShowsAndClearsThePictures();

private:
    RecordingFeedback feedback_;
    FixedChooser chooser_;
};

void FigurePicturesTest::initTestCase() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    QApplication::setFont(font);
    QApplication::setPalette(lightPalette());
    Feedback::install(&feedback_);
    FileChooser::install(&chooser_);
}

void FigurePicturesTest::cleanup() {
    feedback_.reset();
    chooser_ = FixedChooser();
}

void FigurePicturesTest::distributionMarkerAndShading_data() {
    QTest::addColumn<const VariantCase*>("variant");
    QTest::addColumn<std::vector<std::string_view>>("texts");
    QTest::addColumn<qreal>("scale");
    const std::vector<std::string_view> means = exampleTexts(kMeansIndependent);
    const std::vector<std::string_view> correlations = exampleTexts(kCorrelationsIndependent);
    const std::vector<std::string_view> alphas = exampleTexts(kAlphasIndependent);
    const std::vector<std::string_view> aucs = exampleTexts(kAucsRelated);
    QTest::newRow("t(24)") << &kMeansIndependent << means << qreal(1);
    QTest::newRow("t(24) at 200%") << &kMeansIndependent << means << qreal(2);
    QTest::newRow("z") << &kCorrelationsIndependent << correlations << qreal(1);
    QTest::newRow("z related at 200%") << &kAucsRelated << aucs << qreal(2);
    QTest::newRow("F(40, 150)") << &kAlphasIndependent << alphas << qreal(1);
    QTest::newRow("F(40, 150) at 200%") << &kAlphasIndependent << alphas << qreal(2);
}

void FigurePicturesTest::distributionMarkerAndShading() {
    QFETCH(const VariantCase*, variant);
    QFETCH(std::vector<std::string_view>, texts);
    QFETCH(qreal, scale);
    DistributionPicture picture;
    picture.setFigure(brevant::distributionFigure(detailsOfExample(*variant, texts)));
    const brevant::DistributionFigure& figure = picture.figure();
    QVERIFY(figure.available);
    const QSize size(520, 260);
    const QImage image = picture.toImage(size, scale);
    QCOMPARE(image.size(), size * scale);
    const plot::Axes axes = distributionAxes(figure, QSizeF(size), picture.font());
    const plot::Ticks ticks = distributionTicks(figure, axes, picture.font());

    // The axis as drawn: tick marks just under the axis line, device pixels.
    const int tickRow = static_cast<int>(std::lround((axes.area.bottom() + 2) * scale));
    const std::vector<double> tickAt = runCentres(image, tickRow, isInk);
    QCOMPARE(tickAt.size(), ticks.values.size());
    const double v0 = ticks.values.front(), v1 = ticks.values.back();
    const auto axisX = [&](double v) {
        return tickAt.front() + (v - v0) / (v1 - v0) * (tickAt.back() - tickAt.front());
    };

    // The marker: the accent line across the top of the plot.
    const int markerRow = static_cast<int>(std::lround((axes.area.top() + 3) * scale));
    const std::vector<double> marker = runCentres(image, markerRow, isAccent);
    QCOMPARE(marker.size(), std::size_t(1));
    QVERIFY2(std::fabs(marker.front() - axisX(figure.statistic)) <= scale,
             qPrintable(QStringLiteral("marker at %1, axis puts %2 at %3")
                            .arg(marker.front())
                            .arg(figure.statistic)
                            .arg(axisX(figure.statistic))));

    // Shading: every shaded column lies in one of the two tails, and both
    // tails have some.
    QCOMPARE(figure.shaded.size(), std::size_t(2));
    const double lowTo = axisX(figure.shaded[0].to);
    const double highFrom = axisX(figure.shaded[1].from);
    int low = 0, high = 0, elsewhere = 0;
    const int top = static_cast<int>(axes.area.top() * scale);
    const int bottom = static_cast<int>(axes.area.bottom() * scale) - 1;
    for (int x = 0; x < image.width(); ++x) {
        bool shaded = false;
        for (int y = top; y < bottom && !shaded; ++y) shaded = isShade(image.pixel(x, y));
        if (!shaded) continue;
        if (x <= lowTo + scale)
            ++low;
        else if (x >= highFrom - scale)
            ++high;
        else
            ++elsewhere;
    }
    QVERIFY(low > 0);
    QVERIFY(high > 0);
    QCOMPARE(elsewhere, 0);
}

void FigurePicturesTest::unavailableIntervalHasNoLine() {
    IntervalsPicture picture;
    // Items1 = 1 leaves alpha 1's interval (and the difference's) unavailable.
    picture.setFigure(brevant::intervalsFigure(
        Test::Alphas, variant::Independent,
        detailsOfExample(kAlphasIndependent, exampleTexts(kAlphasIndependent), {"1", "20"})));
    const QSize size(520, picture.heightForWidth(520));
    const QImage image = picture.toImage(size, 1);
    const IntervalsLayout layout = intervalsLayout(picture.figure(), QSizeF(size), picture.font());

    int checkedAvailable = 0, checkedUnavailable = 0;
    for (std::size_t g = 0; g < picture.figure().groups.size(); ++g) {
        const auto& group = picture.figure().groups[g];
        const auto& axes = layout.groups[g].axes;
        for (std::size_t r = 0; r < group.rows.size(); ++r) {
            const QRectF band = layout.groups[g].rowBands[r];
            const int row = static_cast<int>(band.center().y());
            const int from = static_cast<int>(axes.area.left()) + 1;
            const int to = static_cast<int>(axes.area.right());
            const int line = longestRun(image, row, from, to, isDark);
            bool point = false;
            for (int y = int(band.top()); y < int(band.bottom()) && !point; ++y)
                point = !runCentres(image, y, isAccent, from, to).empty();
            if (group.rows[r].available) {
                QVERIFY2(line >= 8, group.rows[r].block.c_str());  // the check can see a line
                QVERIFY(point);
                ++checkedAvailable;
            } else {
                QVERIFY2(line < 8, group.rows[r].block.c_str());
                QVERIFY(!point);
                ++checkedUnavailable;
            }
        }
    }
    QCOMPARE(checkedUnavailable, 2);  // a1 and the difference
    QVERIFY(checkedAvailable >= 1);
    // Named all the same.
    const QStringList texts = picture.texts();
    QVERIFY(texts.contains(QStringLiteral("Feldt CI for alpha 1")));
}

void FigurePicturesTest::solvedPointLiesOnTheTargetLine() {
    PowerCurvePicture picture;
    picture.setFigure(powerCurve());
    const QSize size(480, 300);
    const QImage image = picture.toImage(size, 1);
    const plot::Axes axes = powerCurveAxes(picture.figure(), QSizeF(size), picture.font());
    // The target line: rows where the blue dashes run (away from the dot).
    // (The left half: its text "target .80" is at the right end.)
    const int column = static_cast<int>(axes.area.left() + 5);
    std::vector<double> targetRows;
    for (int y = int(axes.area.top()); y < int(axes.area.bottom()); ++y)
        if (longestRun(image, y, column, int(axes.area.center().x()), isShade) >= 4)
            targetRows.push_back(y);
    QVERIFY(!targetRows.empty());
    const double targetY = (targetRows.front() + targetRows.back()) / 2.0;
    // The solved point: the centre of the accent dot.
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isAccent(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++count;
            }
    QVERIFY(count > 0);
    sx /= count;
    sy /= count;
    QVERIFY(std::fabs(sy - targetY) <= 1.0);
    QVERIFY(std::fabs(sx - axes.px(picture.figure().solved->x)) <= 1.0);
}

// Without a target and without a solved point there is no power to mark:
// no dashed line and no "power .80" beside it.
void FigurePicturesTest::powerLineOnlyWithATargetOrASolvedPoint() {
    const QSize size(480, 300);
    const auto lineRows = [&](const PowerCurvePicture& picture) {
        const QImage image = picture.toImage(size, 1);
        const plot::Axes axes = powerCurveAxes(picture.figure(), QSizeF(size), picture.font());
        const int column = static_cast<int>(axes.area.left() + 5);
        int rows = 0;
        for (int y = int(axes.area.top()); y < int(axes.area.bottom()); ++y)
            if (longestRun(image, y, column, int(axes.area.center().x()), isShade) >= 4) ++rows;
        return rows;
    };
    PowerCurvePicture picture;
    picture.resize(size);
    brevant::PowerCurveFigure none = powerCurve();
    none.solved.reset();
    none.targetName = "power";
    picture.setFigure(none);
    QCOMPARE(lineRows(picture), 0);
    QVERIFY2(!picture.texts().join(QLatin1Char('|')).contains(QStringLiteral("0.80")),
             qPrintable(picture.texts().join(QLatin1Char('|'))));

    brevant::PowerCurveFigure target = none;  // a target not reached: its line
    target.targetName = "target";
    picture.setFigure(target);
    QVERIFY(lineRows(picture) > 0);
    QVERIFY(picture.texts().contains(QStringLiteral("target 0.80")));
}

// A picture that paints a reason instead of a figure says it to a screen
// reader too; one that paints nothing says nothing.
void FigurePicturesTest::picturesTellTheirReasonToScreenReaders() {
    IntervalsPicture intervals;
    brevant::IntervalsFigure noInterval;
    noInterval.reason = "this test has no interval";
    intervals.setFigure(noInterval);
    QCOMPARE(intervals.accessibleDescription(),
             QStringLiteral("No picture: this test has no interval"));
    intervals.setFigure(brevant::IntervalsFigure());
    QCOMPARE(intervals.accessibleDescription(), QString());

    PowerCurvePicture curve;
    brevant::PowerCurveFigure noCurve;
    noCurve.reason = "no curve for a refused input";
    curve.setFigure(noCurve);
    QCOMPARE(curve.accessibleDescription(),
             QStringLiteral("No picture: no curve for a refused input"));
}

void FigurePicturesTest::svgParsesWithTheSameTexts() {
    DistributionPicture distribution;
    distribution.setFigure(brevant::distributionFigure(
        detailsOfExample(kVariancesRelated, exampleTexts(kVariancesRelated))));
    IntervalsPicture intervals;
    intervals.setFigure(brevant::intervalsFigure(
        Test::Means, variant::Independent,
        detailsOfExample(kMeansIndependent, exampleTexts(kMeansIndependent))));
    PowerCurvePicture power;
    power.setFigure(powerCurve());
    for (FigurePicture* picture :
         std::initializer_list<FigurePicture*>{&distribution, &intervals, &power}) {
        bool wellFormed = false;
        const QByteArray svg = picture->toSvg(picture->pictureSize());
        const QStringList inSvg = svgTexts(svg, &wellFormed);
        QVERIFY2(wellFormed, picture->objectName().toLatin1());
        QVERIFY(inSvg.size() > 5);
        QCOMPARE(inSvg, picture->texts());
    }
    QVERIFY(intervals.texts().contains(QStringLiteral("-0.17 [-0.94, 0.61]")));
    QVERIFY(distribution.texts().contains(QStringLiteral("t(34) = -5.37, p < .001")));
}

void FigurePicturesTest::copyPutsAnImageOnTheClipboard() {
    IntervalsPicture picture;
    picture.setFigure(brevant::intervalsFigure(
        Test::Variances, variant::Independent,
        detailsOfExample(kVariancesIndependent, exampleTexts(kVariancesIndependent))));
    QGuiApplication::clipboard()->clear();
    picture.copyAction()->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.size(), picture.pictureSize() * picture.devicePixelRatioF());
}

void FigurePicturesTest::savesPngAndSvgThroughTheChooser() {
    QTemporaryDir dir;
    DistributionPicture picture;
    picture.setFigure(brevant::distributionFigure(
        detailsOfExample(kMeansIndependent, exampleTexts(kMeansIndependent))));

    chooser_.answer = dir.filePath(QStringLiteral("where.png"));
    picture.saveAction()->trigger();
    QCOMPARE(chooser_.asked, 1);
    QCOMPARE(chooser_.lastFilters.size(), 2);
    const QImage png(chooser_.answer);
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), picture.pictureSize() * 2);

    chooser_.answer = dir.filePath(QStringLiteral("where.svg"));
    picture.savePicture();
    QFile svg(chooser_.answer);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    bool wellFormed = false;
    QCOMPARE(svgTexts(svg.readAll(), &wellFormed), picture.texts());
    QVERIFY(wellFormed);
    QVERIFY(feedback_.messages.isEmpty());

    // Cancelled: nothing written, nothing said.
    chooser_.answer.clear();
    picture.savePicture();
    QVERIFY(feedback_.messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void FigurePicturesTest::unwritableFileGivesMessageAndKeepsNothing() {
    QTemporaryDir dir;
    DistributionPicture picture;
    picture.setFigure(brevant::distributionFigure(
        detailsOfExample(kMeansIndependent, exampleTexts(kMeansIndependent))));

    // A folder that does not exist.
    chooser_.answer = dir.filePath(QStringLiteral("missing/where.png"));
    picture.savePicture();
    QCOMPARE(feedback_.messages.size(), 1);
    QVERIFY(feedback_.messages.front().startsWith(
        QStringLiteral("The picture could not be saved to ")));
    QVERIFY(!QFile::exists(chooser_.answer));

    // A name that is a folder: it stays a folder, with nothing left beside it.
    feedback_.reset();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.svg")));
    chooser_.answer = dir.filePath(QStringLiteral("taken.svg"));
    picture.savePicture();
    QCOMPARE(feedback_.messages.size(), 1);
    QVERIFY(QFileInfo(chooser_.answer).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    // An ending that is neither: the message says which to use.
    feedback_.reset();
    chooser_.answer = dir.filePath(QStringLiteral("where.jpg"));
    picture.savePicture();
    QCOMPARE(feedback_.messages,
             QStringList{QStringLiteral(
                 "A picture is saved as PNG or SVG: end the file name in .png or .svg.")});
    QVERIFY(!QFile::exists(chooser_.answer));
}

// A typed name is taken whole, as one file in the folder shown: quotes,
// "<", "&" and a point inside it are part of the name; the type is the one
// its ending names, else the chosen type's ending is added.
void FigurePicturesTest::typedNameIsOneFileInTheFolderShown() {
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());  // where a name read as a list went
    DistributionPicture picture;
    picture.setFigure(brevant::distributionFigure(
        detailsOfExample(kMeansIndependent, exampleTexts(kMeansIndependent))));
    chooser_.folder = dir.path();
    struct Case {
        QString typed, written;
        bool svg;
    };
    // clang-format off
    const Case cases[] = {
        {QStringLiteral("p < .001 & \"q\" \u00e9.svg"), QStringLiteral("p < .001 & \"q\" \u00e9.svg"),
         true},
        {QStringLiteral("results v1.2"), QStringLiteral("results v1.2.png"), false},
        {QStringLiteral("Upper.SVG"), QStringLiteral("Upper.SVG"), true},
        {QStringLiteral("sub/../plain"), QStringLiteral("plain.png"), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        chooser_.answer = c.typed;
        picture.savePicture();
        QFile file(dir.filePath(c.written));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(c.written));
        const QByteArray head = file.read(8);
        QCOMPARE(head.startsWith("\x89PNG"), !c.svg);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(feedback_.messages.isEmpty());

    // Out of the folder, or a name too long to be made: a message, no file.
    chooser_.answer = QStringLiteral("../out.png");
    picture.savePicture();
    chooser_.answer = QString(252, QLatin1Char('a')) + QStringLiteral(".png");  // 256 bytes
    picture.savePicture();
    chooser_.answer = QString(126, QChar(0x00e9)) + QStringLiteral(".svg");  // 252 + 4
    picture.savePicture();
    QDir::setCurrent(cwd);
    QCOMPARE(feedback_.messages.size(), 3);
    QVERIFY2(feedback_.messages[0].contains(QStringLiteral("leads out of the folder")),
             qPrintable(feedback_.messages[0]));
    for (int i : {1, 2})
        QVERIFY2(feedback_.messages[i].startsWith(
                     QStringLiteral("The file name is 256 bytes long; a file name can have at "
                                    "most 255 bytes")),
                 qPrintable(feedback_.messages[i]));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    QVERIFY(!QFile::exists(QDir(dir.path()).absoluteFilePath(QStringLiteral("../out.png"))));
    QVERIFY(chooser_.questions.isEmpty());
}

// Replacing asks first, about the file that is really replaced: for a
// symbolic link, its target (written through the link, which stays).
void FigurePicturesTest::replacingAsksAboutTheFileReallyReplaced() {
    QTemporaryDir dir, other;
    DistributionPicture picture;
    picture.setFigure(brevant::distributionFigure(
        detailsOfExample(kMeansIndependent, exampleTexts(kMeansIndependent))));
    const QString target = other.filePath(QStringLiteral("real.png"));
    QFile real(target);
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("old");
    real.close();
    QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("link.png"))));
    chooser_.folder = dir.path();
    chooser_.answer = QStringLiteral("link.png");

    chooser_.replace = false;
    picture.savePicture();
    QCOMPARE(chooser_.questions.size(), 1);
    QVERIFY2(chooser_.questions[0].contains(QStringLiteral("is a link to ") +
                                            QDir::toNativeSeparators(target)),
             qPrintable(chooser_.questions[0]));
    QVERIFY2(chooser_.questions[0].endsWith(QStringLiteral("Replace ") +
                                            QDir::toNativeSeparators(target) + QLatin1Char('?')),
             qPrintable(chooser_.questions[0]));
    QVERIFY(real.open(QIODevice::ReadOnly));
    QCOMPARE(real.readAll(), QByteArray("old"));
    real.close();

    chooser_.replace = true;
    picture.savePicture();
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.png"))).isSymLink());
    QVERIFY(!QImage(target).isNull());

    // A plain file that exists: asked about by its name, kept on No.
    chooser_.questions.clear();
    chooser_.replace = false;
    chooser_.answer = QStringLiteral("link.png");
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("link.png"))));
    QVERIFY(QFile::copy(target, dir.filePath(QStringLiteral("link.png"))));
    const QByteArray before = [&] {
        QFile f(dir.filePath(QStringLiteral("link.png")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    picture.setFigure(brevant::DistributionFigure());
    picture.savePicture();
    QCOMPARE(chooser_.questions,
             QStringList{QDir::toNativeSeparators(dir.filePath(QStringLiteral("link.png"))) +
                         QStringLiteral(" already exists. Replace it?")});
    QFile after(dir.filePath(QStringLiteral("link.png")));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

// The program's own dialog, typed into as a user would: the quoted name of
// the report is one file in the folder shown (not "q.png" in the working
// folder), and a name of 256 bytes is accepted and then named in a message
// (the dialog alone stays open without a word).
void FigurePicturesTest::theRealDialogTakesATypedNameWhole() {
    QTemporaryDir dir;
    FileChooser::install(nullptr);
    const auto answer = [&](const QString& typed) {
        QMetaObject::invokeMethod(
            qApp,
            [typed] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
                QMetaObject::invokeMethod(dialog, "accept");
            },
            Qt::QueuedConnection);
        return askSaveFileName(
            nullptr, QStringLiteral("Save Picture"),
            dir.filePath(QStringLiteral("distribution.png")),
            {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)")});
    };
    const QString quoted = QStringLiteral("p < .001 & \"q\" \u00e9.svg");
    const QString path = answer(quoted);
    const QString tooLong = answer(QString(252, QLatin1Char('a')) + QStringLiteral(".png"));
    FileChooser::install(&chooser_);
    QCOMPARE(path, QDir(dir.path()).filePath(quoted));
    QCOMPARE(tooLong, QString());
    QCOMPARE(feedback_.messages.size(), 1);
    QVERIFY(feedback_.messages[0].startsWith(QStringLiteral("The file name is 256 bytes long")));
}

void FigurePicturesTest::detailsWindowShowsAndClearsThePictures() {
    DetailsWnd window;
    auto* pictures = window.findChild<DetailsPictures*>();
    QVERIFY(pictures);
    window.showResult(brevant::variantOf(Test::Means, variant::Independent),
                      entriesOf(kMeansIndependent, exampleTexts(kMeansIndependent)));
    QCOMPARE(pictures->distribution()->accessibleDescription(),
             QStringLiteral("Student t with 24 df; observed t -0.42; two-sided p .675 shaded in "
                            "both tails; critical values at alpha .05: -2.06 and 2.06"));
    QVERIFY(pictures->intervals()->accessibleDescription().contains(
        QStringLiteral("Cohen's d -0.17 [-0.94, 0.61], includes 0")));
    QVERIFY(!pictures->distribution()->accessibleName().isEmpty());

    window.showNoResult();
    QVERIFY(!pictures->distribution()->figure().available);
    QVERIFY(!pictures->intervals()->figure().available);
    QVERIFY(pictures->distribution()->accessibleDescription().isEmpty());
    // Blank: the whole picture is the background.
    const QImage blank = pictures->distribution()->toImage(QSize(200, 100), 1);
    for (int y = 0; y < blank.height(); y += 7)
        for (int x = 0; x < blank.width(); x += 7) QCOMPARE(blank.pixel(x, y), qRgb(255, 255, 255));
}

BREVANT_GUI_TEST_MAIN(FigurePicturesTest)

#include "FigurePicturesTest.moc"
