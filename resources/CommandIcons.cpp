#include "CommandIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace vorb {

namespace {

struct CommandPicture {
    int tag;
    const char* path;
};

// Menu and toolbar tags with their pictures; submenu headers have none.
constexpr CommandPicture kPictures[] = {
    {11, "icons/new.svg"},         {12, "icons/open.svg"},          {13, "icons/save.svg"},
    {14, "icons/properties.svg"},  {15, "icons/exit.svg"},          {17, "icons/edit.svg"},
    {18, "icons/select.svg"},      {19, "icons/cut.svg"},           {20, "icons/copy.svg"},
    {21, "icons/paste.svg"},       {22, "icons/delete.svg"},        {23, "icons/select_all.svg"},
    {24, "icons/insert.svg"},      {27, "icons/grid.svg"},          {28, "icons/status_bar.svg"},
    {29, "icons/refresh.svg"},     {30, "icons/toolbar_file.svg"},  {31, "icons/toolbar_edit.svg"},
    {32, "icons/toolbar_run.svg"}, {33, "icons/toolbar_tools.svg"}, {35, "icons/next.svg"},
    {36, "icons/run.svg"},         {37, "icons/stop.svg"},          {39, "icons/about.svg"},
    {41, "icons/english.svg"},     {42, "icons/russian.svg"},       {43, "icons/help.svg"},
    {44, "icons/demo.svg"},        {45, "icons/toolbar_all.svg"},
};

// Renders the picture anew for every pixel size asked, so that it stays sharp at
// any device pixel ratio. Modes other than Normal are derived from the Normal
// rendering by a pixmap icon, which applies the application's style to it.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : path_(std::move(path)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("vorb-svg"); }
    bool isNull() override { return !valid(); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty()) return {};
        const QString cacheKey = QStringLiteral("vorb-icon:%1:%2x%3:%4:%5")
                                     .arg(path_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(static_cast<int>(mode))
                                     .arg(static_cast<int>(state));
        QPixmap result;
        if (QPixmapCache::find(cacheKey, &result)) return result;
        if (mode == QIcon::Normal) {
            result = render(size);
        } else {
            const QPixmap normal = pixmap(size, QIcon::Normal, state);
            if (normal.isNull()) return {};
            result = QIcon(normal).pixmap(size, 1.0, mode, state);
        }
        if (!result.isNull()) QPixmapCache::insert(cacheKey, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels(static_cast<int>(std::lround(rect.width() * ratio)),
                           static_cast<int>(std::lround(rect.height() * ratio)));
        QPixmap picture = pixmap(pixels, mode, state);
        if (picture.isNull()) return;
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

private:
    QString resource() const { return QStringLiteral(":/") + path_; }

    // Parsed only when first asked: a window builds many icons and shows few.
    bool valid() {
        if (!valid_) valid_ = QSvgRenderer(resource()).isValid();
        return *valid_;
    }

    QPixmap render(const QSize& size) {
        if (valid_ && !*valid_) return {};
        QSvgRenderer renderer(resource());
        valid_ = renderer.isValid();
        if (!*valid_) return {};
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }

    QString path_;
    std::optional<bool> valid_;
};

}  // namespace

QString CommandIconPath(int tag) {
    const auto found = std::find_if(std::begin(kPictures), std::end(kPictures),
                                    [tag](const CommandPicture& p) { return p.tag == tag; });
    if (found == std::end(kPictures)) return {};
    return QString::fromLatin1(found->path);
}

QIcon CommandIcon(int tag) {
    QString path = CommandIconPath(tag);
    if (path.isEmpty()) return {};
    return QIcon(new SvgIconEngine(std::move(path)));
}

}  // namespace vorb
