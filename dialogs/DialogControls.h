// SPDX-License-Identifier: MIT
// Small controls the dialogs share: the spin field, the radio group, the
// clickable pictures and labels, and the Tag that keys a control's texts.
#pragma once

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <optional>
#include <utility>

#include "Area.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace vorb {

// The Tag of a control, dialog or main window: the key of its texts, whose
// language row is Tag - lang::TagRowOffset; 0 for an untagged control.
void SetTag(QObject* control, int tag);
int TagOf(const QObject* control);

// Names each control after the member that holds it, so that tests and tools
// find it by that name (QObject::findChild).
void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);
#define VORB_CONTROL(member) std::pair<QObject*, const char*>(member, #member)

// Puts a top-level window in the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

// Room for texts at the user's font: a control keeps its size at the default
// font while its text fits and grows by what the text lacks at a larger one.
// The button's size: its text inside the style's contents rectangle.
QSize ButtonSizeForText(const QAbstractButton& button, QSize usual);
// How much wider a list must be than width for its widest item to fit its
// text field; 0 when it fits.
int ListWidthLacking(const QComboBox& list, int width);
// The width of the longest line of a label's text, unwrapped.
int WidestLine(const QLabel& label);
// The height of a label's text laid at the width, from its font alone: a
// QLabel's own hints never go below the height it was given.
int TextHeight(const QLabel& label, int width);

// A spin field's text as a whole number: an optional sign and digits; a number
// too long for 64 bits saturates. Nothing for any other text.
std::optional<qint64> SpinNumber(QStringView text);
// The text as the field reads it: the number brought into [minimum, maximum],
// and text that is not a whole number as the minimum.
int SpinValue(QStringView text, int minimum, int maximum);

// A spin field whose text is the truth: it reads as a whole number brought
// into [minimum, maximum], anything else as the minimum. Only signs and digits
// can be typed.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, int increment = 1, QWidget* parent = nullptr);

    int MaxValue() const { return m_max; }
    int Value() const;
    // The text becomes the value brought into the range.
    void SetValue(int value);
    // Shows a value held elsewhere as it is, also one outside the range; while
    // the text still reads that number, the field reads it unchanged, so a
    // field the user left alone gives back what it was shown.
    void ShowHeldValue(int value);
    // The typed text is a number above the maximum.
    bool AboveMaximum() const;
    QLineEdit* Editor() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Every change of the text, typed or set.
    void Changed();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_min;
    int m_max;
    int m_increment;
    std::optional<int> m_held;
};

// Tab enters an exclusive group of buttons on its checked one, or on the first
// while none is checked; the arrows move within the group. Kept so as the
// checked button changes.
void KeepTabOnChecked(QButtonGroup* group);
void PutTabOnChecked(const QButtonGroup& group);

// A group box of radio buttons addressed by item index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Relabels the buttons (making or dropping some when the count differs);
    // the selected index stays when it still exists.
    void SetItems(const QStringList& items);
    int ItemIndex() const { return m_buttons.checkedId(); }
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(m_buttons.buttons().size()); }
    QAbstractButton* Button(int index) const { return m_buttons.button(index); }

private:
    QButtonGroup m_buttons;
};

// Tells a widget's clicks from its double clicks: the release that ends a
// double click is not a click of its own.
class TClickWatch {
public:
    // A left release inside the widget's rectangle that ends no double click.
    bool IsClick(const QMouseEvent& release, const QRect& widget);
    // A left double click; the release that follows is then no click.
    bool IsDoubleClick(const QMouseEvent& event);

private:
    bool m_doubleClicked = false;
};

// A picture that shows either a colour or an image stretched over itself.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    // Clears the image and fills with the colour.
    void FillColor(TColor color);
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& Picture() const { return m_picture; }
    TColor Color() const { return m_color; }

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    TColor m_color = 0;
    TClickWatch m_clicks;
};

// A label that reports clicks and double clicks.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TClickWatch m_clicks;
};

}  // namespace vorb
