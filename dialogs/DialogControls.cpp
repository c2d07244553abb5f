// SPDX-License-Identifier: MIT
#include "DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

#include "Colors.h"

namespace vorb {

namespace {
// Every tagged control, of a dialog or the main window, carries it.
const char* const kTagProperty = "vorbTag";
}  // namespace

// The tag is a dynamic property, so a plain Qt control can carry one without a subclass.
void SetTag(QObject* control, int tag) {
    control->setProperty(kTagProperty, tag);
}

int TagOf(const QObject* control) {
    // A control that never got the property yields an invalid QVariant, which reads as 0, the same
    // answer as for null.
    return control ? control->property(kTagProperty).toInt() : 0;
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    // The whole frame with its title bar is centred in the space panels leave free; move() takes
    // the frame's corner, not the contents'.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QSize ButtonSizeForText(const QAbstractButton& button, QSize usual) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(QPoint(0, 0), usual);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // Check boxes and radio buttons draw an indicator beside the text, so the style has separate
    // contents rectangles for them.
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    const QSize room = button.style()->subElementRect(contents, &option, &button).size();
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // Grows by the shortfall only, each direction by itself: at a usual width of 80 with 70 left
    // for text, a text 90 wide gives 100, and one 60 wide leaves 80.
    return usual + QSize(std::max(text.width() - room.width(), 0),
                         std::max(text.height() - room.height(), 0));
}

int ListWidthLacking(const QComboBox& list, int width) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, width, list.sizeHint().height());
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    const int field =
        list.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
            .width();
    // The style draws the item a pixel in from either side of the field.
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) {
        widest = std::max(widest, list.fontMetrics().size(0, list.itemText(i)).width());
    }
    // The 2 is that pixel on both sides: a widest item of 100 in a field of 90 lacks 12.
    return std::max(widest + 2 - field, 0);
}

int WidestLine(const QLabel& label) {
    return label.fontMetrics().size(Qt::TextExpandTabs, label.text()).width() +
           label.contentsMargins().left() + label.contentsMargins().right() + 2 * label.margin();
}

int TextHeight(const QLabel& label, int width) {
    if (label.text().isEmpty()) return 0;
    const QMargins margins = label.contentsMargins() + 2 * label.margin();
    const int flags = (label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) |
                      (label.wordWrap() ? Qt::TextWordWrap : 0);
    // At least one pixel stays to lay the text in, even when the margins take up the whole width.
    const int room = std::max(width - margins.left() - margins.right(), 1);
    const QRect laid = label.fontMetrics().boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX / 2),
                                                        flags, label.text());
    return laid.height() + margins.top() + margins.bottom();
}

// ---- spin field ---------------------------------------------------------------------

std::optional<qint64> SpinNumber(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // A sign alone is no number, nor is blank text.
    if (text.isEmpty()) return std::nullopt;
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9') return std::nullopt;
        const int digit = ch.unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined. Once at the limit the
        // value stays there for every further digit, but the loop goes on, so a letter after a
        // long number still makes the text no number. The limit's negative fits in 64 bits too.
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

int SpinValue(QStringView text, int minimum, int maximum) {
    const std::optional<qint64> number = SpinNumber(text);
    if (!number) return minimum;
    // Clamped while still 64 bits wide, so that a huge number becomes the maximum instead of being
    // cut by the cast. In 1 to 100, "250" reads as 100 and "-5" as 1.
    return static_cast<int>(std::clamp<qint64>(*number, minimum, maximum));
}

TSpinEdit::TSpinEdit(int minimum, int maximum, int increment, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum), m_increment(increment) {
    // The text is the value; the base class has no value of its own to track.
    setKeyboardTracking(false);
    lineEdit()->setText(QString::number(minimum));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        update();  // the arrows' enabled look follows the value
        emit Changed();
    });
    // Text that already reads as the value stays as typed, "007" for instance. A held value
    // outside the range equals Value() here, so leaving an untouched field does not clamp it.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        // Shows what the field reads, once the user leaves it.
        if (SpinNumber(text()) != Value()) SetValue(Value());
    });
}

int TSpinEdit::Value() const {
    // The held number counts only while the text reads as it. With a range of 1 to 100 and 500
    // held, "500" gives 500 but "600" gives 100; typing 500 again brings the held value back.
    if (m_held && SpinNumber(text()) == *m_held) return *m_held;
    return SpinValue(text(), m_min, m_max);
}

void TSpinEdit::SetValue(int value) {
    // Without this, typing the old held number later would still get past the range.
    m_held.reset();
    lineEdit()->setText(QString::number(std::clamp(value, m_min, m_max)));
}

void TSpinEdit::ShowHeldValue(int value) {
    // Set before the text, because setText emits Changed() at once and a listener that calls
    // Value() must get the held number, not the clamped one.
    m_held = value;
    lineEdit()->setText(QString::number(value));
}

bool TSpinEdit::AboveMaximum() const {
    // Looks at the text itself, as Value() is already clamped and would hide the excess. A held
    // value above the maximum counts as well.
    const std::optional<qint64> number = SpinNumber(text());
    return number && *number > m_max;
}

void TSpinEdit::stepBy(int steps) {
    // Unreadable text steps from the minimum. A held 500 with a maximum of 100 lands on 100 after
    // one step down, since SetValue clamps and drops the held value.
    SetValue(Value() + steps * m_increment);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    StepEnabled enabled = StepNone;
    // Ordered comparisons rather than equality, so a held value above the maximum can only step
    // down and one below the minimum only up.
    if (Value() < m_max) enabled |= StepUpEnabled;
    if (Value() > m_min) enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    // Only the digits the field reads: those of other scripts would show as a
    // number and read as the minimum.
    const bool typable = std::all_of(input.cbegin(), input.cend(), [](QChar ch) {
        // Characters are checked, not their order: "1-2" and an empty field pass, and both read as
        // the minimum.
        return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-';
    });
    return typable ? QValidator::Acceptable : QValidator::Invalid;
}

// Leaves the text alone; the editingFinished handler in the constructor does the correcting.
void TSpinEdit::fixup(QString&) const {}

QSize TSpinEdit::sizeHint() const {
    // Applies the style's font first, or the digits would be measured in the wrong one.
    ensurePolished();
    const QFontMetrics fm(fontMetrics());
    // Either end can be the wider: -1000 takes more room than 999.
    const int digits = std::max(fm.horizontalAdvance(QString::number(m_max)),
                                fm.horizontalAdvance(QString::number(m_min)));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Room for one more digit, so a number that is still being typed fits.
    const QSize content(digits + fm.horizontalAdvance(u'0') + 8, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

// ---- radio group --------------------------------------------------------------------

void PutTabOnChecked(const QButtonGroup& group) {
    const QList<QAbstractButton*> buttons = group.buttons();
    const QAbstractButton* entry = group.checkedButton();
    if (!entry && !buttons.isEmpty()) entry = buttons.front();
    for (QAbstractButton* button : buttons) {
        // ClickFocus takes a button out of the Tab order while a click can still focus it, which
        // leaves the group a single Tab stop.
        button->setFocusPolicy(button == entry ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void KeepTabOnChecked(QButtonGroup* group) {
    // Also fires when code checks a button. A change of selection toggles two buttons and so runs
    // this twice, which does no harm because each run sets the policy of the whole group afresh.
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group] { PutTabOnChecked(*group); });
    PutTabOnChecked(*group);
}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    new QVBoxLayout(this);
    m_buttons.setExclusive(true);
    KeepTabOnChecked(&m_buttons);
}

void TRadioGroup::SetItems(const QStringList& items) {
    // Read before any button goes, since deleting the checked one loses the selection. Buttons are
    // dropped from the end and added at the end, so the ids stay 0 to Count() - 1 and match the
    // item indexes.
    const int index = ItemIndex();
    while (Count() > items.size()) {
        QAbstractButton* last = m_buttons.button(Count() - 1);
        m_buttons.removeButton(last);
        delete last;
    }
    while (Count() < items.size()) {
        auto* button = new QRadioButton(this);
        m_buttons.addButton(button, Count());
        layout()->addWidget(button);
    }
    for (int i = 0; i < Count(); ++i) m_buttons.button(i)->setText(items.at(i));
    // If the selected item was dropped, its index finds no button and the selection is cleared:
    // with item 3 of four selected, going down to two items leaves none.
    SetItemIndex(index);
    // Adding buttons toggles nothing, so the signal alone would leave new ones with their default
    // focus policy.
    PutTabOnChecked(m_buttons);
}

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button, such as the -1 that ItemIndex() gives for no selection, falls
    // through to the clearing below.
    if (QAbstractButton* button = m_buttons.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; no selection needs it lifted.
    m_buttons.setExclusive(false);
    for (QAbstractButton* button : m_buttons.buttons()) button->setChecked(false);
    m_buttons.setExclusive(true);
}

// ---- pictures and labels ------------------------------------------------------------

bool TClickWatch::IsClick(const QMouseEvent& release, const QRect& widget) {
    // Reading the mark also clears it, so it swallows one release only. Press, release, double
    // click, release thus gives one click and one double click.
    const bool ending = std::exchange(m_doubleClicked, false);
    return release.button() == Qt::LeftButton && !ending &&
           widget.contains(release.position().toPoint());
}

bool TClickWatch::IsDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    m_doubleClicked = true;
    return true;
}

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background first, so paintEvent has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureBox::FillColor(TColor color) {
    // A null image is what makes paintEvent use the colour.
    m_picture = QImage();
    m_color = color;
    update();
}

void TPictureBox::SetPicture(const QImage& picture) {
    // The colour is kept, so a null picture brings back the last one filled.
    m_picture = picture;
    update();
}

void TPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(ToQRgb(m_color)));
    } else {
        // Scaled to the widget's rectangle without keeping the proportions.
        painter.drawImage(rect(), m_picture);
    }
}

void TPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clicks.IsClick(*event, rect())) emit Click();
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_clicks.IsDoubleClick(*event)) emit DblClick();
}

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    // Accepted, so the release comes back here.
    event->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clicks.IsClick(*event, rect())) emit Click();
}

void TClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_clicks.IsDoubleClick(*event)) emit DblClick();
}

void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
    for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

}  // namespace vorb
