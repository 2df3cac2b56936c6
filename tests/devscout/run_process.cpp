/*
 * Starts a program as a child process with a merged environment, collects its standard output and
 * error through two pipes, and returns them with its exit status and any sanitizer log text.
 * run_process first makes a private temporary folder and points the sanitizers' log_path into it.
 * Only after the child is reaped does sanitizer_logs read the files there, delete them and remove
 * the folder. Both pipes are read through poll, so neither stream can fill up and stall the child.
 */
#include "run_process.hpp"

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// Joins the contents of every file in dir in readdir order, deleting each file once read, then
// removes the folder; a folder that cannot be opened gives an empty string.
std::string sanitizer_logs(const std::string& dir)
{
    std::string text;
    if (DIR* folder = ::opendir(dir.c_str())) {
        while (dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            std::ifstream file(dir + "/" + name);
            std::ostringstream content;
            content << file.rdbuf();
            text += content.str();
            std::remove((dir + "/" + name).c_str());
        }
        ::closedir(folder);
    }
    ::rmdir(dir.c_str());
    return text;
}

} // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env, const std::vector<int>& closed)
{
    ProcessResult result;

    // Sanitizer reports of the child go to files here, since devscout sends its standard error nowhere.
    std::string log_dir = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/devscout-test-XXXXXX");
    // mkdtemp fills in the XXXXXX in place, so log_dir then names the created folder; on failure
    // the empty result with exit_status -1 is returned.
    if (::mkdtemp(log_dir.data()) == nullptr)
        return result;

    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Appends to options already inherited, joined by a colon: "halt_on_error=1" becomes
    // "halt_on_error=1:log_path=<dir>/ASAN_OPTIONS".
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        std::string& options = merged[name];
        options += (options.empty() ? "" : ":") + std::string("log_path=") + log_dir + "/" + name;
    }
    // Applied after the sanitizer options, so a caller's ASAN_OPTIONS or UBSAN_OPTIONS replaces
    // the log_path and its report is not collected.
    for (const auto& [name, value] : env)
        merged[name] = value;
    std::vector<std::string> env_texts;
    for (const auto& [name, value] : merged)
        env_texts.push_back(name + "=" + value);
    // The pointers point into env_texts and arg_texts, which must stay unchanged until execve.
    std::vector<char*> envp;
    for (std::string& text : env_texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    std::vector<std::string> arg_texts{program};
    arg_texts.insert(arg_texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : arg_texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int out_pipe[2];
    int err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        ::close(err_pipe[0]);
        ::close(err_pipe[1]);
        // Runs after the dup2 calls, so closing 1 or 2 here leaves the program without that
        // stream.
        for (int fd : closed)
            ::close(fd);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    while (open_count > 0) {
        if (::poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A finished stream has fd -1, which poll skips.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            // End of file or a read error closes the stream and counts it as finished.
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal leaves exit_status at -1.
    if (WIFEXITED(status))
        result.exit_status = WEXITSTATUS(status);
    result.sanitizer_report = sanitizer_logs(log_dir);
    return result;
}
