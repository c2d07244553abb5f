// SPDX-License-Identifier: MIT
// The Insert Object dialog: picks a ready-set pattern by name, previews it at
// cell size 16 and hands it to the main window as the region to paste.
// Demo mode inserts an object of its choice with the dialog hidden.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "AreaPicture.h"
#include "AreaWidget.h"
#include "Cells.h"
#include "LanguageTables.h"
#include "ReadySet.h"

namespace vorb {

// What the dialog reads of the main window while it previews and inserts.
struct TInsertSources {
    const TAppearance* Appearance = nullptr;  // the shared display settings
    // The background laid under the Area, null when there is none.
    std::function<TBackgroundPtr()> AreaPict;
    std::function<bool()> GridShown;
};

class TFInsert : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1;
    static constexpr int kPreviewAnimalSize = 16;
    // The size at the default font; a larger font widens the controls' column
    // and lengthens it as far as their texts need.
    static constexpr QSize kClientSize{281, 169};
    static constexpr QSize kPanelSize{153, 153};

    explicit TFInsert(QWidget* parent = nullptr);

    TInsertSources Sources;
    // The main window's insertion: the region becomes the one to paste, its
    // picture goes on the clipboard and it is pasted. Called before the
    // insertion returns, so demo mode can move the region at once.
    std::function<void(const TAnimals& region, const QImage& picture)> InsertRegion;

    void ApplyLanguage(const lang::TLanguageTables& tables);
    int HelpContext() const { return kHelpContext; }

    // The objects of the ready set, and the insertion of one by its place in
    // the list, as its Insert button would insert it.
    int ObjectCount() const;
    void InsertObject(int index);

signals:
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend struct TFInsertProbe;

    // Controls; each name begins with its kind (l label, cb combo or check box, se spin
    // field, rb radio button, p panel, bb picture button, ts tab page, ...).
    QLabel* lObject = nullptr;
    QComboBox* cbObject = nullptr;
    QFrame* pInsert = nullptr;
    TAreaWidget* iInsert = nullptr;
    QPushButton* bbInsert = nullptr;
    QPushButton* bbCancel = nullptr;

    const std::vector<TReadyPattern>& ReadySet;
    // The last pattern previewed; Insert inserts this one.
    TAnimals ReadyPreview;

    // Event handlers.
    void FormShow();
    void cbObjectChange();
    void bbInsertClick();

    TAppearance Look() const;
    // The column and the dialog sized for the texts at the current font.
    void FitToFont();

    QWidget* m_column = nullptr;  // the controls beside the preview
};

// Where the preview of cols x rows cells at cell size 16 sits in the panel:
// centred, the halves truncated.
QRect PreviewPlacement(QSize panel, int cols, int rows);

// The floating region's picture as it lies over the Area's top left cells:
// the Area's cell size, the background under that place, the grid when it is on.
QImage FloatingRegionPicture(const TAnimals& region, const TAppearance& appearance,
                             std::int32_t ageStart, bool withGrid, const TBackgroundPtr& areaPict);

}  // namespace vorb
