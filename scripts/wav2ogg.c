/* Encodes a mono or stereo 16-bit PCM WAV (as make-sounds.py writes) into Ogg Vorbis.
   usage: wav2ogg IN.wav OUT.ogg QUALITY(-0.1..1) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vorbis/vorbisenc.h>

/* Loads the whole WAV into memory, walks its chunks for the format and the samples, then feeds
   libvorbis blocks of up to 1024 frames. Encoded packets go into one Ogg stream, whose finished
   pages are written straight to the output. The main loop ends on the page marked as end of
   stream, not when the samples run out. Header fields are built byte by byte, low byte first, so
   the host's byte order and alignment don't matter. */
static unsigned rd32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (unsigned)p[3] << 24; }
static unsigned rd16(const unsigned char* p) { return p[0] | p[1] << 8; }

int main(int argc, char** argv) {
  if (argc != 4) { fprintf(stderr, "usage: wav2ogg IN.wav OUT.ogg QUALITY\n"); return 2; }
  FILE* in = fopen(argv[1], "rb");
  if (!in) { perror(argv[1]); return 1; }
  fseek(in, 0, SEEK_END);
  long size = ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char* buf = malloc(size);
  if (!buf || fread(buf, 1, size, in) != (size_t)size) { fprintf(stderr, "read failed\n"); return 1; }
  fclose(in);
  if (size < 12 || memcmp(buf, "RIFF", 4) || memcmp(buf + 8, "WAVE", 4)) { fprintf(stderr, "not a WAV\n"); return 1; }
  int channels = 0, rate = 0, bits = 0;
  const unsigned char* data = NULL;
  unsigned dataLen = 0;
  for (long p = 12; p + 8 <= size;) {
    unsigned len = rd32(buf + p + 4);
    if (!memcmp(buf + p, "fmt ", 4)) { channels = rd16(buf + p + 10); rate = rd32(buf + p + 12); bits = rd16(buf + p + 22); }
    if (!memcmp(buf + p, "data", 4)) { data = buf + p + 8; dataLen = len; }
    /* Chunks are padded to an even length and len leaves out the pad byte: a 5-byte chunk moves p
       by 8 + 5 + 1 = 14. */
    p += 8 + len + (len & 1);
  }
  if (!data || bits != 16 || channels < 1 || channels > 2) { fprintf(stderr, "need 16-bit mono or stereo PCM\n"); return 1; }
  FILE* out = fopen(argv[2], "wb");
  if (!out) { perror(argv[2]); return 1; }

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, (float)atof(argv[3]))) { fprintf(stderr, "encoder setup failed\n"); return 1; }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "zelk make-sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1); /* fixed serial: the same input gives the same file */
  ogg_packet hdr, hdrComm, hdrCode;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrComm);
  ogg_stream_packetin(&os, &hdrCode);
  ogg_page og;
  /* Flushing forces the three headers out now, because Vorbis in Ogg needs the audio to begin on a
     fresh page. */
  while (ogg_stream_flush(&os, &og)) { fwrite(og.header, 1, og.header_len, out); fwrite(og.body, 1, og.body_len, out); }

  /* dataLen is in bytes: 4000 bytes of stereo give 4000 / 4 = 1000 frames. */
  long frames = dataLen / (2 * channels), done = 0;
  int eos = 0;
  while (!eos) {
    long n = frames - done > 1024 ? 1024 : frames - done;
    if (n > 0) {
      float** b = vorbis_analysis_buffer(&vd, (int)n);
      /* Splits interleaved samples into one float array per channel. The cast to short restores
         the sign, so 0x8000 becomes -32768 and then -1.0. */
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) b[c][i] = (short)rd16(data + ((done + i) * channels + c) * 2) / 32768.0f;
      vorbis_analysis_wrote(&vd, (int)n);
      done += n;
    } else {
      /* A zero-length write declares the end of input; the encoder then marks its last packet,
         which is what finally sets eos. */
      vorbis_analysis_wrote(&vd, 0);
    }
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, NULL);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          fwrite(og.header, 1, og.header_len, out);
          fwrite(og.body, 1, og.body_len, out);
          if (ogg_page_eos(&og)) eos = 1;
        }
      }
    }
  }
  /* vi goes after vd and vb, since the encoder state refers to it. */
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  fclose(out);
  free(buf);
  return 0;
}
