#include "platform/ui/Application.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>

namespace ui {

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}
Application::~Application() = default;

int Application::Run() { return impl_->app.exec(); }

struct FrameWindow::Impl {
    QMainWindow window;
};

FrameWindow::FrameWindow(const std::string& caption) : impl_(std::make_unique<Impl>()) {
    impl_->window.setWindowTitle(QString::fromStdString(caption));
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::Show() { impl_->window.show(); }

void FrameWindow::Resize(int width, int height) { impl_->window.resize(width, height); }

void FrameWindow::SetBackground(Colour colour) {
    QPalette palette = impl_->window.palette();
    palette.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    impl_->window.setPalette(palette);
    impl_->window.setAutoFillBackground(true);
}

std::string FrameWindow::Text() const { return impl_->window.windowTitle().toStdString(); }

Image FrameWindow::Grab() const {
    const QImage shot = impl_->window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Image image(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            image.SetPixel(x, y, Rgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return image;
}

}  // namespace ui
