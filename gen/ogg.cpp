// The Ogg Vorbis writer the music is saved with.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "music.h"

// Returns false if the file cannot be opened, the encoder rejects its settings, or any write or
// the close fails. r must be at least as long as l.
bool WriteOgg(const std::string& path, const char* title, const std::vector<float>& l,
              const std::vector<float>& r, int serial) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Two channels at SampleRate, VBR quality 0.0.
  if (vorbis_encode_init_vbr(&vi, 2, SampleRate, 0.0f) != 0) {
    std::fprintf(stderr, "datagen: the Vorbis encoder refused its settings\n");
    vorbis_info_clear(&vi);
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);  // fixed serial: the same bytes every run
  ogg_packet header, comm, code;
  // The three Vorbis header packets go in first. The flush below puts them on their own pages
  // ahead of any audio.
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  bool ok = true;
  auto write = [&](const ogg_page& p) {
    ok = ok && std::fwrite(p.header, 1, p.header_len, out) == static_cast<size_t>(p.header_len);
    ok = ok && std::fwrite(p.body, 1, p.body_len, out) == static_cast<size_t>(p.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) write(og);
  size_t n = l.size(), pos = 0;
  bool eos = false;
  while (!eos) {
    // Frames are fed in chunks of at most 4096. Once all are in, a zero-length write marks the end
    // of the stream.
    size_t chunk = std::min<size_t>(4096, n - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      std::memcpy(buf[0], l.data() + pos, chunk * sizeof(float));
      std::memcpy(buf[1], r.data() + pos, chunk * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // The loop stops only after writing the page that carries end of stream.
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          write(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // The file is closed even after a failed write, and a failed close also makes the result false.
  ok = std::fclose(out) == 0 && ok;
  return ok;
}
