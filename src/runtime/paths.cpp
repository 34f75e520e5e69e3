/*
 * Maps names the program gives onto paths under the installation root. Resolve turns backslashes
 * into slashes, refuses drive letters and "..", drops empty and "." parts, then walks the
 * remaining parts from the root through FindIgnoringCase. ResolveFull takes the root's own text
 * off the front first.
 */
#include "runtime/paths.h"

#include <system_error>
#include <vector>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace tmm::rt {

InstallFolder::InstallFolder(fs::path root) : root_(std::move(root)) {}

fs::path FindIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::path exact = folder / name;
    if (fs::exists(exact, ec)) return exact;
    std::string wanted = UCase(name);
    // A listing error ends the loop, and the exact name is returned instead.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (UCase(it->path().filename().string()) == wanted) return it->path();
    }
    return exact;
}

fs::path InstallFolder::Resolve(std::string_view name) const {
    std::string n(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.size() >= 2 && n[1] == ':') Raise(err::BadFileName);  // a drive letter
    std::vector<std::string> parts;
    size_t i = 0;
    // Using <= takes the part after the last separator. For "a/b": i=0 gives "a", i=2 gives "b",
    // and i=4 stops. An empty name yields the root.
    while (i <= n.size()) {
        size_t j = n.find('/', i);
        if (j == std::string::npos) j = n.size();
        std::string part = n.substr(i, j - i);
        if (part == "..") Raise(err::BadFileName);
        if (!part.empty() && part != ".") parts.push_back(part);
        i = j + 1;
    }
    fs::path p = root_;
    for (const auto& part : parts) p = FindIgnoringCase(p, part);
    return p;
}

fs::path InstallFolder::ResolveFull(std::string_view fullName) const {
    std::string rootText = Path();
    std::string full(fullName);
    // For root "/opt/x" and "/opt/x\help\w.rtf", Resolve gets "\help\w.rtf".
    if (!rootText.empty() && full.size() >= rootText.size() && full.compare(0, rootText.size(), rootText) == 0)
        return Resolve(std::string_view(full).substr(rootText.size()));
    return Resolve(full);
}

}  // namespace tmm::rt
