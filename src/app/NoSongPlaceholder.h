#pragma once

#include <QWidget>

#include <functional>

namespace vocalyte {

/// The dark fill shown when the singing screen is asked for without a song; it sends the singer
/// back as soon as it comes on screen.
class NoSongPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit NoSongPlaceholder(std::function<void()> onShown, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onShown;
};

} // namespace vocalyte
