// By hand: how long programs take from their start to a board on the X screen, beside a trivial
// Qt window measured the same way, run after run: one as Qt shows it, one that covers the
// screen's available area as the game's window does where no window manager maximises it, and
// that one with a line of text, which alone has the toolkit load the fonts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A board shows water and neutral land; so does the trivial window, half and half.
constexpr std::uint32_t Water = 0x00FFFF;
constexpr std::uint32_t Land = 0x008000;

class TrivialWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, width() / 2, height(), QColor(0, 255, 255));
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), QColor(0, 128, 0));
        if (Text) {
            painter.drawText(10, 20, QStringLiteral("Number Of Units To Move"));
        }
    }

public:
    bool Text = false;
};

int RunTrivialWindow(int argc, char** argv, bool screenSized, bool text) {
    QApplication app(argc, argv);
    TrivialWindow window;
    window.Text = text;
    window.setWindowTitle("Trivial");
    if (screenSized) {
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    }
    window.showMaximized();
    return app.exec();
}

struct Screen {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = 0;
    int Width = 0;
    int Height = 0;
};

// Whether both colours show on the screen, looked for along a row every 40 pixels: a few small
// requests, so the polling costs the X server little.
bool BoardShows(const Screen& screen) {
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y = 20; y < screen.Height; y += 40) {
        cookies.push_back(xcb_get_image(screen.Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.Root,
                                        0, static_cast<std::int16_t>(y),
                                        static_cast<std::uint16_t>(screen.Width), 1, ~0u));
    }
    long water = 0;
    long land = 0;
    for (const xcb_get_image_cookie_t cookie : cookies) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(screen.Connection, cookie, nullptr);
        if (reply == nullptr) {
            continue;
        }
        const int bytes = xcb_get_image_data_length(reply);
        const std::uint8_t* data = xcb_get_image_data(reply);
        for (int i = 0; i + 4 <= bytes; i += 4) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + i, 4);
            pixel &= 0xFFFFFF;
            water += pixel == Water;
            land += pixel == Land;
        }
        std::free(reply);
    }
    return water > 50 && land > 50;
}

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds from the fork to the first poll that sees the board, or -1 after ten seconds.
double TimeToBoard(const Screen& screen, std::vector<char*> command) {
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execv(command[0], command.data());
        std::perror(command[0]);
        _exit(127);
    }
    double seen = -1;
    while (Now() - start < 10000) {
        if (BoardShows(screen)) {
            seen = Now() - start;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return -1;
        }
        usleep(1000);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    // The next run starts on a screen without the last one's window.
    for (int i = 0; i < 2000 && BoardShows(screen); ++i) {
        usleep(1000);
    }
    return seen;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--trivial-window") == 0) {
        return RunTrivialWindow(argc, argv, false, false);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--screen-sized-window") == 0) {
        return RunTrivialWindow(argc, argv, true, false);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--screen-sized-text-window") == 0) {
        return RunTrivialWindow(argc, argv, true, true);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    Screen screen;
    int number = 0;
    screen.Connection = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(screen.Connection)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(screen.Connection));
    for (int i = 0; i < number; ++i) {
        xcb_screen_next(&it);
    }
    screen.Root = it.data->root;
    screen.Width = it.data->width_in_pixels;
    screen.Height = it.data->height_in_pixels;

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        return 1;
    }
    char trivialFlag[] = "--trivial-window";
    char screenSizedFlag[] = "--screen-sized-window";
    char textFlag[] = "--screen-sized-text-window";
    std::vector<std::vector<char*>> commands{
        {self, trivialFlag, nullptr}, {self, screenSizedFlag, nullptr}, {self, textFlag, nullptr}};
    std::vector<std::string> names{"trivial window", "trivial window, screen-sized",
                                   "trivial window, screen-sized, a line of text"};
    for (int i = 2; i < argc; ++i) {
        commands.push_back({argv[i], nullptr});
        names.emplace_back(argv[i]);
    }

    std::vector<std::vector<double>> times(commands.size());
    // In turn, so that a slower stretch of the machine weighs on all alike.
    for (int run = 0; run < runs; ++run) {
        std::printf("run %2d:", run + 1);
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const double t = TimeToBoard(screen, commands[k]);
            std::printf(" %7.1f", t);
            if (t >= 0) {
                times[k].push_back(t);
            }
        }
        std::printf(" ms\n");
        std::fflush(stdout);
    }
    const double trivialTime = Median(times[0]);
    const double screenSizedTime = Median(times[1]);
    const double textTime = Median(times[2]);
    const auto ratio = [](double t, double reference) {
        return reference > 0 ? t / reference : 0.0;
    };
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const double t = Median(times[k]);
        std::printf(
            "median %7.1f ms, %.2f times the trivial window, %.2f the screen-sized one, %.2f the "
            "one with text: %s\n",
            t, ratio(t, trivialTime), ratio(t, screenSizedTime), ratio(t, textTime),
            names[k].c_str());
    }
    xcb_disconnect(screen.Connection);
    return 0;
}
