// SPDX-License-Identifier: MIT
#include "PopulationGraph.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "LanguageTables.h"

namespace vorb {

namespace {

constexpr int kGap = 4;  // pixels between the texts and the plot

}  // namespace

QString GroupedNumber(std::int64_t value) {
    const bool negative = value < 0;
    // Digits of the magnitude; unsigned, so the smallest value has one too.
    std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    QString digits = QString::number(magnitude);
    // Working from the right keeps the positions still to come valid: 1234567 is split at 4, then
    // at 1, giving "1 234 567". Stopping above 0 avoids a leading space, and the sign is added
    // afterwards so that it does not count as a digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u' ');
    return negative ? QLatin1Char('-') + digits : digits;
}

QString PeriodText(const TGraphTexts& texts, const TPopulationHistory& history) {
    const std::optional<TPopulationHistory::TPeriod> period = history.Period();
    // The length is filled in first and Since second, in the order of the two "%s" in
    // PeriodFormat.
    if (!period) return {};
    return lang::Substituted(lang::Substituted(texts.PeriodFormat, GroupedNumber(period->Length)),
                             GroupedNumber(period->Since));
}

namespace {

// WCAG's relative luminance of an sRGB colour.
double RelativeLuminance(const QColor& colour) {
    // Undoes the sRGB curve, which is straight near black and a power above, because the weights
    // below apply to linear light only.
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero for black: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LineColor(const QPalette& palette) {
    const QColor ground = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight).toRgb();
    if (ContrastRatio(highlight, ground) >= kLineContrast) return highlight;
    // Black or white, whichever stands out more, reaches at least 4.58:1.
    const QColor end = ContrastRatio(Qt::black, ground) >= ContrastRatio(Qt::white, ground)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    // In whole 8-bit steps, so the colour measured is the colour painted.
    constexpr int kSteps = 100;
    // A channel going from 200 to 0 is 150 at step 25. It never leaves the range between its two
    // ends, so it stays a valid 8-bit value.
    auto towards = [](int from, int to, int step) { return from + (to - from) * step / kSteps; };
    // Steps run outwards from the highlight and the first to pass wins, which keeps the line as
    // near the palette's colour as the contrast allows. Step 100 would be the end colour itself,
    // returned after the loop.
    for (int step = 1; step < kSteps; ++step) {
        const QColor mixed(towards(highlight.red(), end.red(), step),
                           towards(highlight.green(), end.green(), step),
                           towards(highlight.blue(), end.blue(), step));
        if (ContrastRatio(mixed, ground) >= kLineContrast) return mixed;
    }
    return end;
}

TPopulationGraph::TPopulationGraph(const TPopulationHistory& history, QWidget* parent)
    : QWidget(parent), m_history(history) {
    // Without tracking, Qt sends move events only while a button is held, and the read-out would
    // not follow a bare pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPopulationGraph::SetTexts(const TGraphTexts& texts) {
    m_texts = texts;
    // The read-out has the axis names built into it, so it is made again in the new language.
    m_readout = ReadoutAt(m_pointer);
    update();
}

void TPopulationGraph::HistoryChanged() {
    // The buckets must be marked out of date before ReadoutAt, which looks the generation up in
    // them. The read-out is remade here because a pointer at rest sends no event.
    m_bucketColumns = -1;
    m_readout = ReadoutAt(m_pointer);
    update();
}

const std::vector<TPopulationHistory::TBucket>& TPopulationGraph::Buckets() const {
    const int columns = std::clamp(PlotRect().width(), 1, kMaxColumns);
    // Only a change in the number of columns is noticed here; new data at the same width needs
    // HistoryChanged. The reference returned is to the cache itself, so its contents change when
    // the buckets are next remade.
    if (columns != m_bucketColumns) {
        m_buckets = m_history.Plot(columns);
        m_bucketColumns = columns;
    }
    return m_buckets;
}

std::int32_t TPopulationGraph::Highest() const {
    // Starting from 1 keeps the vertical scale from dividing by zero when every count is 0.
    std::int32_t highest = 1;
    for (const TPopulationHistory::TBucket& bucket : Buckets()) {
        highest = std::max(highest, bucket.Max);
    }
    return highest;
}

QRect TPopulationGraph::PlotRect() const {
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // Room on the left for any count of the largest Area, so the plot does
    // not shift as the counts grow.
    const int left = metrics.horizontalAdvance(QStringLiteral("0 000 000")) + 2 * kGap;
    const int top = 2 * line + kGap;
    const int bottom = 2 * line + kGap;
    // Both sides are at least 1 even in a tiny widget, since the width and height serve as divisor
    // and scale elsewhere.
    return QRect(left, top, std::max(width() - left - 3 * kGap, 1),
                 std::max(height() - top - bottom, 1));
}

QString TPopulationGraph::ReadoutAt(QPoint pos) const {
    const QRect plot = PlotRect();
    if (m_history.Empty() || pos.x() < plot.left() || pos.x() > plot.right() ||
        pos.y() < plot.top() || pos.y() > plot.bottom()) {
        return {};
    }
    const std::int64_t first = m_history.FirstGeneration();
    const std::int64_t span = std::int64_t{m_history.LastGeneration()} - first + 1;
    // Maps the pixel to a generation in proportion: in a plot 400 wide over generations 0 to 999,
    // pixel 200 gives 200 * 1000 / 400 = 500. The product is taken in 64 bits because a long
    // history times a pixel offset can pass 32.
    const std::int64_t generation =
        std::min(first + std::int64_t{pos.x() - plot.left()} * span / plot.width(),
                 std::int64_t{m_history.LastGeneration()});
    const std::vector<TPopulationHistory::TBucket>& buckets = Buckets();
    // Finds the first bucket that starts after the generation; the one before it is the match.
    // With buckets starting at 0, 5 and 10, generation 7 stops at 10 and takes 5. This relies on
    // the buckets being in rising order.
    auto after = std::upper_bound(
        buckets.begin(), buckets.end(), generation,
        [](std::int64_t g, const TPopulationHistory::TBucket& b) { return g < b.First; });
    // Covers an empty list as well, where there is no earlier bucket to step back to.
    if (after == buckets.begin()) return {};
    const TPopulationHistory::TBucket& bucket = *(after - 1);
    auto range = [](std::int64_t from, std::int64_t to) {
        return from == to ? GroupedNumber(from)
                          : GroupedNumber(from) + QChar(0x2013) + GroupedNumber(to);
    };
    return m_texts.Generation + QStringLiteral(": ") + range(bucket.First, bucket.Last) +
           QStringLiteral("   ") + m_texts.Number + QStringLiteral(": ") +
           range(bucket.Min, bucket.Max);
}

void TPopulationGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const QRect plot = PlotRect();
    painter.setPen(colours.color(QPalette::Text));

    // Top: the period on the left, the read-out on the right; then the
    // vertical axis' name.
    const QRect firstLine(kGap, kGap / 2, width() - 2 * kGap, line);
    painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, PeriodText(m_texts, m_history));
    painter.drawText(firstLine, Qt::AlignRight | Qt::AlignVCenter, m_readout);
    painter.drawText(QRect(kGap, kGap / 2 + line, width() - 2 * kGap, line),
                     Qt::AlignLeft | Qt::AlignVCenter, m_texts.Number);

    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const std::int32_t highest = Highest();
    // The box is one text line high and centred on the plot's top edge, so moving it down by the
    // plot's height centres the "0" on the horizontal axis.
    const QRect leftColumn(0, plot.top() - line / 2, plot.left() - kGap, line);
    painter.drawText(leftColumn, Qt::AlignRight | Qt::AlignVCenter, GroupedNumber(highest));
    painter.drawText(leftColumn.translated(0, plot.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    const QRect under(plot.left(), plot.bottom() + kGap / 2, plot.width(), line);
    painter.drawText(under.translated(0, line), Qt::AlignHCenter | Qt::AlignVCenter,
                     m_texts.Generation);
    // An empty history still shows the axes and their names; the first and last generation are
    // asked for only past this point.
    if (m_history.Empty()) return;

    const std::int64_t first = m_history.FirstGeneration();
    const std::int64_t last = m_history.LastGeneration();
    painter.drawText(under, Qt::AlignLeft | Qt::AlignVCenter, GroupedNumber(first));
    if (last != first) {
        painter.drawText(under, Qt::AlignRight | Qt::AlignVCenter, GroupedNumber(last));
    }

    // One point per bucket where its count is one, two (least and greatest)
    // where it varies: at most 2 x kMaxColumns points, whatever the history.
    const double span = static_cast<double>(last - first + 1);
    const double xScale = plot.width() / span;
    const double yScale = plot.height() / static_cast<double>(highest);
    const std::vector<TPopulationHistory::TBucket>& buckets = Buckets();
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(2 * buckets.size()));
    for (const TPopulationHistory::TBucket& bucket : buckets) {
        // Each generation takes up a width of its own, from g to g + 1, so a bucket of 10 to 19
        // has its middle at 15. ReadoutAt divides the plot in the same way, which keeps the
        // pointer and the line in step.
        const double middle = (static_cast<double>(bucket.First) + bucket.Last + 1) / 2.0 - first;
        const double x = plot.left() + middle * xScale;
        // Pixel rows grow downwards, so counts are subtracted from the bottom edge and a count of
        // 0 lies on the axis.
        points.append({x, plot.bottom() - bucket.Min * yScale});
        // The second point at the same x makes the line rise upright through the bucket's whole
        // range, so short peaks stay visible when many generations share a column.
        if (bucket.Max != bucket.Min) points.append({x, plot.bottom() - bucket.Max * yScale});
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(LineColor(colours), 1.5));
    // A polyline through a single point has no segment to draw, so a lone point is shown as a dot.
    if (points.size() == 1) {
        painter.drawEllipse(points.front(), 2.0, 2.0);
    } else {
        painter.drawPolyline(points);
    }
    if (!m_readout.isEmpty()) {
        // Smoothing is switched off again so that the one-pixel upright line stays sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colours.color(QPalette::Mid), 1, Qt::DashLine));
        painter.drawLine(m_pointer.x(), plot.top(), m_pointer.x(), plot.bottom());
    }
}

void TPopulationGraph::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    m_readout = ReadoutAt(m_pointer);
    update();
}

void TPopulationGraph::leaveEvent(QEvent*) {
    // This position is outside any PlotRect, whose left edge is at least 2 * kGap, so a later
    // SetTexts or HistoryChanged leaves the read-out empty.
    m_pointer = {-1, -1};
    m_readout.clear();
    update();
}

void TPopulationGraph::changeEvent(QEvent* event) {
    // The plot's left margin is measured in the font, so a new font can change how many columns
    // fit.
    if (event->type() == QEvent::FontChange) m_bucketColumns = -1;
    QWidget::changeEvent(event);
}

}  // namespace vorb
