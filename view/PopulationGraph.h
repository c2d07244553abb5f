// SPDX-License-Identifier: MIT
// The population graph: Number against Generation for the recorded history,
// with a read-out of the point under the pointer and the period once found.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "PopulationHistory.h"

namespace vorb {

// A whole number with its digits in groups of three split by spaces: "1 234 567".
QString GroupedNumber(std::int64_t value);

// The graph's texts in the interface language.
struct TGraphTexts {
    QString Generation;    // the horizontal axis
    QString Number;        // the vertical axis
    QString PeriodFormat;  // "%s" for the period, then "%s" for its first generation
};

// The period line, or empty without a period.
QString PeriodText(const TGraphTexts& texts, const TPopulationHistory& history);

// The contrast of two colours as WCAG reckons it from their relative
// luminance: 1 for alike colours up to 21 for black against white.
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast the population line keeps against its ground.
inline constexpr double kLineContrast = 3.0;
// The line's colour on the palette's Base: its Highlight where that stands
// out enough, else the Highlight taken towards black on a light ground or
// towards white on a dark one, just far enough.
QColor LineColor(const QPalette& palette);

class TPopulationGraph : public QWidget {
public:
    // At most this many columns are plotted, whatever the width.
    static constexpr int kMaxColumns = 2048;

    // The history is read, never changed, and must outlive the widget.
    explicit TPopulationGraph(const TPopulationHistory& history, QWidget* parent = nullptr);

    void SetTexts(const TGraphTexts& texts);
    const TGraphTexts& Texts() const { return m_texts; }
    // The history changed: the plot is made anew at the next paint.
    void HistoryChanged();

    // Where the points are drawn.
    QRect PlotRect() const;
    // "Generation: g  Number: n" for the point under pos (ranges where one
    // column holds several generations); empty off the plotted points.
    QString ReadoutAt(QPoint pos) const;
    // The read-out shown now.
    const QString& Readout() const { return m_readout; }

    QSize sizeHint() const override { return {480, 200}; }
    QSize minimumSizeHint() const override { return {160, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The plotted buckets for the current width, made when out of date.
    const std::vector<TPopulationHistory::TBucket>& Buckets() const;
    std::int32_t Highest() const;

    const TPopulationHistory& m_history;
    TGraphTexts m_texts;
    QString m_readout;
    QPoint m_pointer{-1, -1};
    mutable std::vector<TPopulationHistory::TBucket> m_buckets;
    mutable int m_bucketColumns = -1;  // the columns m_buckets was made for; -1: out of date
};

}  // namespace vorb
