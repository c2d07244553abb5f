// SPDX-License-Identifier: MIT
// The About box: the information face with the product, the version and the
// system lines, and behind the program icon's double click the quotation
// face, black and frameless, with its drawn title bar and a quotation that
// scrolls up.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "DialogControls.h"
#include "LanguageTables.h"

class QFrame;
class QMouseEvent;

namespace vorb {

class TFAbout : public QDialog {
    Q_OBJECT
public:
    // The size at the default font; texts that a larger font makes wider or
    // taller widen or lengthen the window as far as they need.
    static constexpr QSize kClientSize{314, 265};
    // The quotation panel starts this far down in the black area at the
    // default size (as far above its bottom in a taller one) and rises a
    // pixel per tick.
    static constexpr int kScrollStart = 205;
    static constexpr int kScrollInterval = 150;

    explicit TFAbout(QWidget* parent = nullptr);

    // Where the system lines come from; tests give fixed answers.
    std::function<QString()> SystemText;
    std::function<quint64()> TotalMemory;

    void ApplyLanguage(const lang::TLanguageTables& tables, int language);
    bool QuotationShown() const { return !pAbout->isHidden(); }

    // The information face in front, as the box opens.
    void ShowInformationFace();

    // Closing from the quotation face goes back to the information face first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct TFAboutProbe;

    // The information face.
    QWidget* pAll = nullptr;
    TClickLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Description = nullptr;
    QLabel* Version = nullptr;
    QLabel* Credits = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* lSystem1 = nullptr;
    QLabel* lSystem2 = nullptr;
    QPushButton* OKButton = nullptr;

    // The quotation face.
    QWidget* pAbout = nullptr;
    QLabel* iCaption = nullptr;
    QToolButton* sbClose = nullptr;
    QLabel* iPress = nullptr;
    QLabel* iLogo = nullptr;
    QWidget* sAbout = nullptr;  // the black area
    QLabel* lVorb = nullptr;
    QWidget* pCitata = nullptr;
    QLabel* lCitata = nullptr;  // the quotation
    QLabel* lAuthor = nullptr;  // its attribution
    QTimer Timer1;

    // Event handlers.
    void FormShow();
    void ToggleQuotationPanel();
    void ProgramIconDblClick();
    void Timer1Timer();
    void sbCloseClick();
    void sAboutMouseUp();
    void iCaptionMouseDown(const QMouseEvent& event);
    void iCaptionMouseMove(const QMouseEvent& event);
    void iCaptionMouseUp();

    QWidget* MakeInformationFace();
    QWidget* MakeQuotationFace();
    void PlaceAttribution();
    // The window and both faces sized for the texts at the current font.
    void FitToFont();
    // The quotation face laid out over the whole window.
    void PlaceQuotationFace();
    // The window height at which the quotation, once risen, shows whole in
    // a window of the given width.
    int QuotationFaceHeight(int windowWidth) const;
    int ScrollStart() const;

    QWidget* m_buttonStrip = nullptr;  // the strip under the information face's texts

    int m_language = lang::English;
    QPoint m_dragAnchor;
    bool m_dragging = false;
};

}  // namespace vorb
