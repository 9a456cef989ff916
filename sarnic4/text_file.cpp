/*
 * Forwards creating, writing and closing to the platform file, turning each outcome into a
 * run-time error code, 0 for success.
 */
#include "sarnic4/text_file.hpp"

#include <algorithm>
#include <string>

#include "sarnic4/run_time_error.hpp"

namespace sarnic4 {
namespace {

int code_of(const platform::SystemFailure& failure) { return failure ? file_error_code(failure.kind()) : 0; }

}  // namespace

int TextFile::create(std::string_view name, platform::Charset typed_in) {
    // The cut comes before the conversion, so the limit of 79 counts code page bytes, not the
    // converted name's.
    const std::string system_name =
        platform::system_file_name(name.substr(0, std::min(name.size(), name_used)), typed_in);
    return code_of(file_.create(system_name, platform::OutputFile::Creation::replace, chunk));
}

int TextFile::write(std::string_view bytes) { return code_of(file_.write(bytes)); }

int TextFile::close() { return code_of(file_.close()); }

}  // namespace sarnic4
