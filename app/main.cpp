// The program's entry.
#include <cstdio>

int main() {
    std::fputs("quorvane: the main window is not built yet\n", stderr);
    return 1;
}
