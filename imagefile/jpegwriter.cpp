// The JPEG writer, through libjpeg.
//
// libjpeg reports an error by calling error_exit, which must not return. Ours jumps back with
// longjmp into Compress(), which holds only trivially destructible objects, as longjmp requires.
// No C++ exception crosses libjpeg's C frames: the destination manager catches what the sink
// throws, keeps it and raises a libjpeg error instead; WriteJpeg() throws it again afterwards.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <exception>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "gradient/cancelscope.h"
#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

constexpr int kQuality = 75;
constexpr std::size_t kOutputBufferSize = std::size_t{64} << 10;

// Everything one compression needs; libjpeg reaches it through cinfo.client_data.
struct TJpegEncoder {
  explicit TJpegEncoder(TByteSink& target) : sink(target), buffer(kOutputBufferSize) {
    cinfo.client_data = this;
  }
  // Safe on every path: jpeg_destroy_compress does nothing for a struct never created.
  ~TJpegEncoder() { jpeg_destroy_compress(&cinfo); }
  TJpegEncoder(const TJpegEncoder&) = delete;
  TJpegEncoder& operator=(const TJpegEncoder&) = delete;

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  jpeg_destination_mgr destination{};
  std::jmp_buf failure;
  TByteSink& sink;
  std::exception_ptr sinkError;
  std::vector<JOCTET> buffer;
  char message[JMSG_LENGTH_MAX] = {};
};

TJpegEncoder& EncoderOf(j_compress_ptr cinfo) {
  return *static_cast<TJpegEncoder*>(cinfo->client_data);
}

[[noreturn]] void ExitWithError(j_common_ptr cinfo) {
  auto& encoder = *static_cast<TJpegEncoder*>(cinfo->client_data);
  cinfo->err->format_message(cinfo, encoder.message);
  std::longjmp(encoder.failure, 1);
}

// Warnings would go to stderr; a GUI program has no use for them.
void IgnoreMessage(j_common_ptr) {}

void InitDestination(j_compress_ptr cinfo) {
  TJpegEncoder& encoder = EncoderOf(cinfo);
  cinfo->dest->next_output_byte = encoder.buffer.data();
  cinfo->dest->free_in_buffer = encoder.buffer.size();
}

// Hands `size` bytes of the buffer to the sink; false when the sink threw (its exception kept).
bool PassToSink(TJpegEncoder& encoder, std::size_t size) noexcept {
  try {
    encoder.sink.Write(encoder.buffer.data(), size);
    return true;
  } catch (...) {
    encoder.sinkError = std::current_exception();
    return false;
  }
}

// "empty_output_buffer ... should write the entire buffer", whatever free_in_buffer says.
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  if (!PassToSink(EncoderOf(cinfo), kOutputBufferSize)) ERREXIT(cinfo, JERR_FILE_WRITE);
  InitDestination(cinfo);
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  const std::size_t used = kOutputBufferSize - cinfo->dest->free_in_buffer;
  if (!PassToSink(EncoderOf(cinfo), used)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void Configure(TJpegEncoder& encoder, const TRasterImage& image) {
  jpeg_compress_struct& cinfo = encoder.cinfo;
  encoder.destination.init_destination = InitDestination;
  encoder.destination.empty_output_buffer = EmptyOutputBuffer;
  encoder.destination.term_destination = TermDestination;
  cinfo.dest = &encoder.destination;
  cinfo.image_width = static_cast<JDIMENSION>(image.Width());
  cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);  // sequential (baseline) Huffman coding, JFIF header
  jpeg_set_quality(&cinfo, kQuality, TRUE);
}

// Runs libjpeg over the whole image; false when it reported an error.
bool Compress(TJpegEncoder& encoder, const TRasterImage& image, JSAMPLE* row) {
  if (setjmp(encoder.failure) != 0) return false;
  encoder.cinfo.err = jpeg_std_error(&encoder.errors);
  encoder.errors.error_exit = ExitWithError;
  encoder.errors.output_message = IgnoreMessage;
  jpeg_create_compress(&encoder.cinfo);
  Configure(encoder, image);
  jpeg_start_compress(&encoder.cinfo, TRUE);
  while (encoder.cinfo.next_scanline < encoder.cinfo.image_height) {
    CheckCancelled();  // a gradient compresses well: the sink may see no byte before the end
    PackRgbRow(image.Row(static_cast<int>(encoder.cinfo.next_scanline)), image.Width(), row);
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&encoder.cinfo, rows, 1);
  }
  jpeg_finish_compress(&encoder.cinfo);
  return true;
}

}  // namespace

void WriteJpeg(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "JPEG");
  TJpegEncoder encoder(sink);
  std::vector<JSAMPLE> row(std::size_t(image.Width()) * 3);
  if (Compress(encoder, image, row.data())) return;
  if (encoder.sinkError) std::rethrow_exception(encoder.sinkError);
  throw EImageWriteError(encoder.message);
}
