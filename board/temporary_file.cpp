#include "board/temporary_file.h"

#include "base/error.h"

namespace zenta {

Temporary create_temporary_beside(host::FileSystem& fs, const std::string& target,
                                  unsigned& counter) {
    const std::string dir = host::parent_of(target);
    const std::string stem = "." + host::name_of(target) + ".new";
    for (int attempt = 1;; ++attempt) {
        Temporary temp;
        temp.path = host::join_path(dir, stem + std::to_string(++counter));
        try {
            temp.handle = fs.open(temp.path, host::Access::ReadWrite, host::Creation::CreateNew);
            return temp;
        } catch (const BoardError& e) {
            if (e.code() != ErrorCode::FileExists || attempt >= kTempAttempts) throw;
        }
    }
}

bool is_temporary_name(std::string_view name) {
    const std::size_t suffix = name.rfind(".new");
    if (!name.starts_with('.') || suffix == std::string_view::npos || suffix < 2) return false;
    const std::string_view number = name.substr(suffix + 4);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace zenta
