// Start-up as a user meets it: the time from starting the window program to
// its first paint (offscreen platform), and `velkaron-cli show` on a README
// file as a whole process. Each is run several times; the median and the
// worst of the wall time are printed, and the median of the CPU time (the
// steadier figure while other work shares the machine).
//
//   build/bin/velkaron_startup_bench [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Runs `program` with `args`, its standard output into `out`, its CPU time
// (user and system) into `cpuMs`; returns the exit status, or -1 when it
// could not be started.
int run(const std::string& program, const std::vector<std::string>& args, std::string& out, double& cpuMs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& ms, const std::vector<double>& cpuMs, double target) {
    std::printf("%-26s median %6.1f ms   worst %6.1f ms   target <= %.0f ms   CPU median %6.1f ms\n", what, median(ms),
                *std::max_element(ms.begin(), ms.end()), target, median(cpuMs));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string dir = [&] {
        std::string self = argv[0];
        const std::size_t slash = self.rfind('/');
        return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    }();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::vector<double> window, windowCpu, show, showCpu;
    for (int i = 0; i < runs; ++i) {
        // The first paint's time, then the CPU time the window had used by then.
        std::string out;
        double cpuMs = 0;
        const long long start = nowNs();
        if (run(dir + "/velkaron_first_paint", {}, out, cpuMs) != 0 || out.empty()) {
            std::fprintf(stderr, "velkaron_first_paint failed\n");
            return 1;
        }
        char* rest = nullptr;
        window.push_back(static_cast<double>(std::strtoll(out.c_str(), &rest, 10) - start) / 1e6);
        windowCpu.push_back(static_cast<double>(std::strtoll(rest, nullptr, 10)) / 1e6);

        out.clear();
        const long long showStart = nowNs();
        if (run(dir + "/velkaron-cli", {"show", VELKARON_SOURCE_DIR "/docs/lr2-three-way.vkd"}, out, cpuMs) != 0) {
            std::fprintf(stderr, "velkaron-cli show failed\n");
            return 1;
        }
        show.push_back(static_cast<double>(nowNs() - showStart) / 1e6);
        showCpu.push_back(cpuMs);
    }
    report("window to first paint", window, windowCpu, 40);
    report("velkaron-cli show FILE", show, showCpu, 10);
    return 0;
}
