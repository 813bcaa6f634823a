#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace vocalyte {

class RenderCache;
class SelectingChip;

/// The top of the content pane: on the right, the chip naming the singer who is choosing, in
/// capitals; nothing without a current singer. The header's last `overhang` points hold only the
/// chip's glow, so what follows may move up by as much.
class SingerHeader : public QWidget {
    Q_OBJECT
public:
    explicit SingerHeader(RenderCache& cache, QWidget* parent = nullptr);

    /// The singer's display name, or none.
    void setSinger(const std::optional<QString>& displayName);
    /// The chip, while one shows.
    SelectingChip* chip() const { return m_chip; }
    int overhang() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChip();

    RenderCache& m_cache;
    std::optional<QString> m_singer;
    SelectingChip* m_chip = nullptr;
};

} // namespace vocalyte
