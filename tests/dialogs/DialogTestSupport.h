// SPDX-License-Identifier: MIT
// What the dialog tests share.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QtGlobal>

#include "LanguageTables.h"

namespace vorb::test {

// The offscreen platform warns each time a window asks for what it cannot do
// (fixed sizes, raising a tool window); that says nothing about the dialogs, so
// it is dropped and everything else passes.
inline void QuietOffscreenPlatform() {
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support"))) return;
            if (next) next(type, context, message);
        });
}

// The application's font at the given size while it lives; the font before
// it afterwards.
class TApplicationFont {
public:
    explicit TApplicationFont(qreal points) : m_before(QApplication::font()) {
        QFont font = m_before;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~TApplicationFont() { QApplication::setFont(m_before); }
    TApplicationFont(const TApplicationFont&) = delete;
    TApplicationFont& operator=(const TApplicationFont&) = delete;

private:
    QFont m_before;
};

// The rows of a test at the application's font of 9, 11 and 14 points in
// either language: columns "points" (qreal) and "language" (int).
inline void AddFontRows() {
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("language");
    for (const qreal points : {9.0, 11.0, 14.0}) {
        for (const int language : {lang::English, lang::Russian}) {
            QTest::addRow("%g pt, %s", points, language == lang::English ? "English" : "Russian")
                << points << language;
        }
    }
}

namespace fit {

inline QString Named(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
    if (auto* list = qobject_cast<const QComboBox*>(w)) text = list->currentText();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") +
           text.left(30).replace(u'\n', u'|') + u'"';
}

inline QString Sizes(QSize needed, QSize room) {
    return QStringLiteral("needs %1 x %2 in %3 x %4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Why the widget's own text does not fit it; empty when it fits or the widget
// shows no text.
inline QString OwnTextCut(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        if (label->font().pixelSize() > 0) {
            // A font in pixels is the same at every user font: the room it
            // was given holds the ink of its text, laid from the top.
            const QFontMetrics metrics(label->font());
            const int ink = metrics.ascent() + metrics.tightBoundingRect(label->text()).bottom();
            const int width = metrics.horizontalAdvance(label->text());
            if (ink <= label->height() && width <= label->width()) return {};
            return Sizes({width, ink}, label->size());
        }
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height <= label->height()) return {};
            return Sizes({label->width(), height}, label->size());
        }
        const QSize needed = label->sizeHint();
        if (needed.width() <= label->width() && needed.height() <= label->height()) return {};
        return Sizes(needed, label->size());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
        if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
        const QSize room = button->style()->subElementRect(element, &option, button).size();
        const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
        return Sizes(needed, room);
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty() || box->minimumSizeHint().width() <= box->width()) return {};
        return Sizes(box->minimumSizeHint(), box->size());
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        // The style draws the item a pixel in from either side of the field.
        const QSize room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .size() -
            QSize(2, 0);
        for (int i = 0; i < list->count(); ++i) {
            const QSize needed = list->fontMetrics().size(0, list->itemText(i));
            if (needed.width() > room.width() || needed.height() > room.height()) {
                return list->itemText(i) + QStringLiteral(": ") + Sizes(needed, room);
            }
        }
        return {};
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        if (tabs->width() < tabs->sizeHint().width()) return Sizes(tabs->sizeHint(), tabs->size());
        for (int i = 0; i < tabs->count(); ++i) {
            const QSize needed = tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i));
            if (tabs->tabRect(i).width() < needed.width()) {
                return tabs->tabText(i) + QStringLiteral(": ") +
                       Sizes(needed, tabs->tabRect(i).size());
            }
        }
        return {};
    }
    return {};
}

inline bool ShowsText(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return !label->text().isEmpty();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return !button->text().isEmpty();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return !box->title().isEmpty();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w);
}

// The widget's rectangle in the window's coordinates.
inline QRect InWindow(const QWidget* w, const QWidget* window) {
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

}  // namespace fit

// Every visible text of the window that is cut, one line each: a label,
// button, group box title, list item or tab whose text needs more room than
// its widget has, a text widget that its parents or the window clip, and
// text widgets that overlap. Empty when every text shows whole.
inline QStringList CutTexts(QWidget* window) {
    QStringList cut;
    QList<QWidget*> texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !fit::ShowsText(w)) continue;
        texts.append(w);
        if (const QString why = fit::OwnTextCut(w); !why.isEmpty()) {
            cut << fit::Named(w) + QStringLiteral(": ") + why;
        }
        for (const QWidget* parent = w->parentWidget(); parent; parent = parent->parentWidget()) {
            if (!fit::InWindow(parent, window).contains(fit::InWindow(w, window))) {
                cut << fit::Named(w) + QStringLiteral(" is clipped by ") + fit::Named(parent);
                break;
            }
            if (parent == window) break;
        }
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QWidget* a = texts.at(i);
            const QWidget* b = texts.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            if (fit::InWindow(a, window).intersects(fit::InWindow(b, window))) {
                cut << fit::Named(a) + QStringLiteral(" overlaps ") + fit::Named(b);
            }
        }
    }
    return cut;
}

}  // namespace vorb::test

// Fails with every cut text named. It waits a moment for them first: under X
// a window's last resize can arrive after an earlier one it replaces.
#define VERIFY_ALL_TEXTS_SHOW(window)                    \
    QTRY_VERIFY2(vorb::test::CutTexts(window).isEmpty(), \
                 qPrintable(vorb::test::CutTexts(window).join(QLatin1Char('\n'))))
