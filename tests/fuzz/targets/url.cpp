// The text of URLs, without asking any server.
#include "fuzz/target.h"
#include "qzexception.h"
#include "qzstring.h"
#include "qzurl.h"

#include <algorithm>

namespace {

std::vector<std::string> seeds() {
    return fuzz::parts(
        "ftp://user:password@host/directory/name.ext~ftp://host~http:\\\\host:8080\\a\\b?c=d#e~"
        "ab:x~fmem::1,2~file:///c:/x~ftp://[::1]:21/x~ftp://u:p:q@@h//..//%41%00~C:\\x~ftp:host/x");
}

std::vector<std::string> pieces() {
    return fuzz::parts(
        "ftp://~://~:~@~/~\\~?~#~%00~%~[~]~..~user:password@~:65536~\r\n~\t~\xE4~http://~file:///",
        {std::string(300, 'h')});
}

std::wstring with_slashes(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\\', L'/');
    return text;
}

// A part is some of the URL's own text; nothing is decoded.
void check_part(const std::wstring& url, const CXStringW& part) {
    const std::wstring text = part.GetData();
    fuzz::require(with_slashes(url).find(with_slashes(text)) != url.npos,
                  "a part that the URL does not hold");
    fuzz::require(std::none_of(text.begin(), text.end(), [](wchar_t c) { return c < L' '; }),
                  "a control character in a part");
}

void run(const std::string& input) {
    std::wstring url;
    for (const char c : input)
        if (c != 0) url += static_cast<wchar_t>(static_cast<unsigned char>(c));
    CXStringW parts[4] = {L"untouched", L"untouched", L"untouched", L"untouched"};
    const int is_url = Fio_PathIsURL(url.c_str());
    const int split = Fio_UrlCrack(url.c_str(), parts[0], parts[1], parts[2], parts[3]);
    fuzz::require(split == 0 || is_url != 0, "what is no URL was split");
    for (const CXStringW& part : parts) {
        if (split != 0) {
            check_part(url, part);
        } else {
            fuzz::require(part == L"untouched", "a part was changed");
        }
    }
}

} // namespace

const fuzz::Target fuzz::kUrl{.name = "url", .run = run, .seeds = seeds, .pieces = pieces, .longest = 3000};
