// SPDX-License-Identifier: MIT
#include "tests/tools/ToolTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>

// Runs a program as a child process and returns its exit status with everything it wrote.
// RunProcess prepares the arguments and the environment first, then forks; the child redirects its
// streams to files in a temporary folder and becomes the program, and the parent waits for it to
// end before reading those files. JoinArguments only makes command lines readable in test names.
extern char** environ;

namespace Lumento {

namespace fs = std::filesystem;

std::string JoinArguments(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        // An empty argument is quoted as well, or it would vanish from the text: { "--width", "" }
        // gives --width ''.
        const bool plain = !argument.empty() && argument.find_first_of(" '\"") == std::string::npos;
        text += plain ? argument : "'" + argument + "'";
    }
    return text.empty() ? "(none)" : text;
}

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

} // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
    const fs::path& workingFolder, const std::vector<std::string>& environment)
{
    // Output goes to files, so a chatty child can never block on a full pipe.
    const TTempFolder capture;
    const fs::path outPath = capture.Path() / "out";
    const fs::path errPath = capture.Path() / "err";

    std::vector<std::string> settings = environment;
    settings.push_back("LSAN_OPTIONS=suppressions=" LUMENTO_TOOLS_LSAN_SUPPRESSIONS ":print_suppressions=0");
    std::vector<std::string> envStrings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Whole names are compared, so a setting of PATH leaves an inherited PATH_X alone.
        const bool replaced = std::any_of(settings.begin(), settings.end(),
            [&](const std::string& e) { return e.substr(0, e.find('=')) == name; });
        if (!replaced)
            envStrings.push_back(text);
    }
    // Holds the names already settled. "NAME=" enters its name here but adds no entry, and the
    // inherited one was dropped above, so the child gets no NAME at all; "LSAN_OPTIONS=" removes
    // the default in the same way.
    std::set<std::string> added;
    for (const std::string& entry : settings)
        // The first setting of a name wins, so a caller's LSAN_OPTIONS beats the default.
        if (added.insert(entry.substr(0, entry.find('='))).second && entry.back() != '=')
            envStrings.push_back(entry);

    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken only now that envStrings is complete, because adding to it could move the
    // strings they point into.
    std::vector<char*> envp;
    for (std::string& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Both arrays are ready before this point, so the child has nothing to allocate and makes only
    // system calls.
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A program that reads its standard input meets the end at once instead of waiting on the
        // terminal.
        const int in = ::open("/dev/null", O_RDONLY);
        // A failed setup step ends the child with 127, as a failed execve does, so the caller sees
        // it as an exit status. _exit skips the exit handlers and buffered streams copied from the
        // parent.
        if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0)
            ::_exit(127);
        // Done before execve, so a relative program path is looked up from the working folder.
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so that case tries again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    TProcessResult result;
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = ReadFile(outPath);
    result.Errors = ReadFile(errPath);
    return result;
}

} // namespace Lumento
