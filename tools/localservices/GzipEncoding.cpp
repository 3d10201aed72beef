/*
 * Tells from a request's headers whether a reply may go out gzipped, and does the compressing in a
 * single zlib call. Accepted cuts the header value at its commas and leaves each coding to
 * AcceptsGzip. Compress does not consult the headers, so that decision stays with the caller.
 */
#include "tools/localservices/GzipEncoding.h"

#include <strings.h>
#include <zlib.h>

#include <stdexcept>

namespace Vevidu::Tools::LocalServices {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// One coding of the list: "gzip" alone or with a weight other than zero.
bool AcceptsGzip(std::string_view coding) {
  const auto semicolon = coding.find(';');
  const std::string_view name = Trim(coding.substr(0, semicolon));
  // The length is tested first: the view has no terminator, and a longer name that starts with
  // "gzip" must not pass.
  if (name.size() != 4 || ::strncasecmp(name.data(), "gzip", 4) != 0) return false;
  if (semicolon == std::string_view::npos) return true;
  std::string_view weight = Trim(coding.substr(semicolon + 1));
  if (!weight.starts_with("q=") && !weight.starts_with("Q=")) return true;
  weight.remove_prefix(2);
  // Any character besides '0' and '.' makes the weight count: "0.5" accepts through its 5, "0.000"
  // refuses, and so does an empty weight.
  return weight.find_first_not_of("0.") != std::string_view::npos;
}

}  // namespace

bool GzipEncoding::Accepted(const std::vector<std::pair<std::string, std::string>>& headers) {
  for (const auto& [name, value] : headers) {
    if (::strcasecmp(name.c_str(), "Accept-Encoding") != 0) continue;
    std::string_view rest = value;
    while (true) {
      const auto comma = rest.find(',');
      if (AcceptsGzip(rest.substr(0, comma))) return true;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return false;
}

std::string GzipEncoding::Compress(std::string_view text) {
  z_stream stream{};
  // 15 + 16: a gzip wrapper rather than zlib's.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib does not start a gzip stream");
  }
  // deflateBound gives the worst case for this stream's settings, so one call with Z_FINISH has
  // room to end it. It has to follow deflateInit2.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Freed before the status is judged, so the throw below leaks no zlib state.
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("zlib did not finish the gzip stream");
  return out;
}

}  // namespace Vevidu::Tools::LocalServices
