/*
 * Rasterises SVG art on the CPU, uploads it as SDL textures and keeps the results in a map keyed
 * by reference, size and variant. A request settles its size, looks the key up, and only on a miss
 * fetches the SVG text, rasterises it or collects a surface made ahead, and hands that to keep(),
 * which uploads it and counts its bytes. Turned pictures take one more stage: an upright surface
 * is cached too, and each angle is resampled from it. prefetch() belongs before the frame's
 * drawing and endFrame() after it, since the frame counter decides what may be evicted.
 */
#include "backends/sdl/art_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace sdl {
namespace {
constexpr int kMinEdge = 8, kMaxEdge = 4096;

// Swaps rows from the outside in through one spare row; with an odd height the middle row stays
// where it is. Whole pitches are copied, so the pixel format does not matter.
void flipRows(SDL_Surface* s) {
  auto* px = static_cast<Uint8*>(s->pixels);
  std::vector<Uint8> row(size_t(s->pitch));
  for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
    std::copy_n(px + top * s->pitch, s->pitch, row.data());
    std::copy_n(px + bottom * s->pitch, s->pitch, px + top * s->pitch);
    std::copy_n(row.data(), s->pitch, px + bottom * s->pitch);
  }
}

// The picture stretched to tw × th, then turned clockwise by `degrees` about its centre,
// on a canvas that holds it whole; bilinear on premultiplied colour, so edges do not darken.
SDL_Surface* turned(SDL_Surface* src, int tw, int th, float degrees, float alpha) {
  // Each output pixel is traced back to the source, so the turned picture has no holes. The
  // stretch is folded into kx and ky, which resamples once instead of twice.
  float r = engine::degToRad(degrees), c = std::cos(r), s = std::sin(r);
  int w = src->w, h = src->h;
  float kx = float(w) / float(tw), ky = float(h) / float(th);
  // The bounding box of the turned rectangle, plus two pixels so the soft edge has room on both
  // sides. An unturned 100 × 50 picture gets a 102 × 52 canvas.
  int W = int(std::ceil(float(tw) * std::abs(c) + float(th) * std::abs(s))) + 2;
  int H = int(std::ceil(float(tw) * std::abs(s) + float(th) * std::abs(c))) + 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  // Adds one source pixel, its colour weighted by its own alpha. Positions outside the picture add
  // nothing, which fades the border out over about a pixel.
  auto texel = [&](int x, int y, float* acc, float wt) {
    if (x < 0 || y < 0 || x >= w || y >= h || wt <= 0) return;
    const Uint8* p = static_cast<const Uint8*>(src->pixels) + y * src->pitch + x * 4;
    float a = float(p[3]) * wt;
    acc[0] += float(p[0]) * a;
    acc[1] += float(p[1]) * a;
    acc[2] += float(p[2]) * a;
    acc[3] += a;
  };
  for (int y = 0; y < H; ++y) {
    auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < W; ++x) {
      float dx = float(x) + 0.5f - float(W) * 0.5f, dy = float(y) + 0.5f - float(H) * 0.5f;
      // The inverse rotation about the canvas centre, scaled to source pixels. The last half pixel
      // is taken off because texel centres lie at .5 while texel() takes whole indices.
      float sx = (c * dx + s * dy) * kx + float(w) * 0.5f - 0.5f, sy = (-s * dx + c * dy) * ky + float(h) * 0.5f - 0.5f;
      int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      float fx = sx - float(x0), fy = sy - float(y0);
      float acc[4] = {0, 0, 0, 0};
      texel(x0, y0, acc, (1 - fx) * (1 - fy));
      texel(x0 + 1, y0, acc, fx * (1 - fy));
      texel(x0, y0 + 1, acc, (1 - fx) * fy);
      texel(x0 + 1, y0 + 1, acc, fx * fy);
      Uint8* q = row + x * 4;
      // Almost nothing was covered: written as clear, which also keeps the division by acc[3]
      // below away from zero.
      if (acc[3] < 0.5f) {
        q[0] = q[1] = q[2] = q[3] = 0;
        continue;
      }
      // Dividing by the summed alpha takes the colour back to straight alpha, as SDL's blending
      // expects. The fade goes into alpha alone.
      for (int k = 0; k < 3; ++k) q[k] = Uint8(std::clamp(std::lround(acc[k] / acc[3]), 0L, 255L));
      q[3] = Uint8(std::clamp(std::lround(acc[3] * alpha), 0L, 255L));
    }
  }
  return out;
}
// Whether every pixel is opaque. Kept in its proportions and rounded, a box that fills its
// picture may leave the last column or row partly covered: those are made whole.
bool makeOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  // The scan below reads pixels as 32-bit words, so other depths are judged by their format alone:
  // no alpha mask and no palette means opaque.
  if (f->BytesPerPixel != 4) return f->Amask == 0 && f->palette == nullptr;
  if (f->Amask == 0) return true;
  auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  for (int y = 0; y < s->h; ++y) {
    const Uint32* r = row(y);
    bool edgeRow = y == s->h - 1;
    for (int x = 0; x < s->w; ++x) {
      Uint32 a = r[x] & f->Amask;
      // Partial alpha is forgiven only in the last row or column, and a fully clear pixel nowhere.
      // Alpha 128 at the right edge passes; the same value one column further in makes the picture
      // translucent.
      if (a != f->Amask && (!(edgeRow || x == s->w - 1) || a == 0)) return false;
    }
  }
  // Reached only once the whole picture has passed, so a translucent one is never altered. Only
  // alpha bits are set; the colours stay.
  for (int y = 0; y < s->h; ++y) {
    Uint32* r = row(y);
    if (y == s->h - 1)
      for (int x = 0; x < s->w; ++x) r[x] |= f->Amask;
    else r[s->w - 1] |= f->Amask;
  }
  return true;
}

// The SVG with its root sized w × h and its view box stretched to fill it (the rasteriser
// scales both ways alike, to fit the size of the root); later attributes win.
std::string stretchedTo(const std::string& svg, int w, int h) {
  size_t root = svg.find("<svg");
  size_t end = root == std::string::npos ? root : svg.find('>', root);
  if (end == std::string::npos) return svg;
  // A self-closing root ends in "/>", and the attributes must go in before the slash.
  if (end > root && svg[end - 1] == '/') --end;
  std::string sized = svg;
  sized.insert(
      end, " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"");
  return sized;
}
// A picture of one colour filled in, opaque: as the rasteriser would paint it, without it.
SDL_Surface* filled(const std::string& svg, int w, int h) {
  // Expects text that plainColour() has matched, where the first '#' after "fill=" starts six hex
  // digits. "#ff8000" becomes the ARGB pixel 0xffff8000.
  size_t hash = svg.find('#', svg.find("fill="));
  if (hash == std::string::npos) return nullptr;
  unsigned long rgb = std::stoul(svg.substr(hash + 1, 6), nullptr, 16);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, Uint32(0xff000000u | rgb));
  return s;
}
}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, bool exactSizes, size_t budgetBytes)
    : renderer_(renderer), exact_(exactSizes), budget_(budgetBytes) {}

ArtCache::~ArtCache() {
  clear();
  // Pictures rasterised ahead but never collected are still owned here, and clear() does not free
  // them itself.
  for (auto& [key, s] : ready_) SDL_FreeSurface(s);
}

void ArtCache::clear() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
  }
  entries_.clear();
  // The set holds bare pointers. A later texture could be given a freed one's address and would
  // pass for opaque if the old pointer stayed.
  opaque_.clear();
  newScreen();
  bytes_ = 0;
}

// Without exact sizes the result is one of 1, 1.25, 1.5, 1.75 or 2 times a power of two, the first
// that is not below px. For 100 the base is 64, and 64, 80 and 96 are too small, so it gives 112.
// Results stay within kMinEdge and kMaxEdge, or 1 and kMaxEdge when exact.
int ArtCache::bucket(float px, bool exact) {
  if (px >= kMaxEdge) return kMaxEdge;
  if (exact) return px > 1 ? int(std::lround(px)) : 1;
  // Written as a negation so that NaN also lands on the smallest edge instead of reaching log2.
  if (!(px > kMinEdge)) return kMinEdge;
  int base = 1 << int(std::floor(std::log2(px)));
  for (int step = 4; step <= 8; ++step) {
    int edge = base * step / 4;
    if (edge >= px) return edge;
  }
  return base * 2;
}

// A hit also stamps the entry with the current frame, which is what protects it from eviction in
// endFrame().
SDL_Texture* ArtCache::lookup(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

// Runs on several threads at once from prefetch(), so it must not touch the cache's maps or the
// renderer. The caller owns the returned surface; null means the rasteriser failed.
SDL_Surface* ArtCache::load(const std::string& text, int w, int h) const {
  // A full screen of it would take the rasteriser a good part of a frame.
  if (exact_ && plainColour(text)) return filled(text, w, h);
  // SDL_RWFromConstMem reads the string in place, so the stretched copy has to live until the
  // stream is closed.
  const std::string stretched = exact_ ? stretchedTo(text, w, h) : std::string();
  const std::string& svg = exact_ ? stretched : text;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surface;
}

// The longer side gets `edge` and the other follows in proportion, at least one pixel. A 200 × 50
// box at edge 112 gives 112 × 28.
std::pair<int, int> ArtCache::sizeFor(const std::string& ref, int edge) {
  engine::Vec2 box = engine::Assets::artSize(ref);
  float longest = std::max(box.x, box.y);
  return {std::max(1, int(std::lround(float(edge) * box.x / longest))),
          std::max(1, int(std::lround(float(edge) * box.y / longest)))};
}

std::pair<int, int> ArtCache::rasterSize(const std::string& ref, float pxW, float pxH) {
  // Exact sizes round each side by itself, so the proportions may differ from the art's; load()
  // stretches the SVG to match.
  if (exact_) return {bucket(pxW, true), bucket(pxH, true)};
  return sizeFor(ref, plainEdge(ref, edgeFor(ref, pxW, pxH)));
}

SDL_Surface* ArtCache::rasterise(const std::string& ref, const std::string& svg, int w, int h) {
  auto it = ready_.find({ref, w, h});
  if (it == ready_.end()) return load(svg, w, h);
  SDL_Surface* s = it->second;
  // Ownership passes to the caller, so the entry has to go, or the destructor would free the
  // surface a second time.
  ready_.erase(it);
  return s;
}

// Works out sizes and keys by the same steps as art() and turnedArt(). The two must stay in
// agreement, or a picture made here is never collected and the draw rasterises it again.
void ArtCache::prefetch(const std::vector<Wanted>& wanted) {
  struct Job {
    std::tuple<std::string, int, int> key;
    const std::string* svg;
    SDL_Surface* out = nullptr;
  };
  std::vector<Job> jobs;
  for (const Wanted& w : wanted) {
    if (failed_.count(*w.ref)) continue;
    // Copies, because stepSize() changes its arguments in place.
    float pxW = w.pxW, pxH = w.pxH;
    int turn = stepSize(*w.ref, pxW, pxH, w.turned ? kTurnedSizeSteps : kSizeSteps) ? stepTurn(w.turn) : w.turn;
    if (w.turned && entries_.count(turnedKey(*w.ref, pxW, pxH, w.flipped, turn, w.alpha))) continue;
    auto [pw, ph] = rasterSize(*w.ref, pxW, pxH);
    // A turned picture needs only its upright surface ahead, kept under -1 or -2; the turning
    // itself is done when it is drawn.
    if (entries_.count(Key{*w.ref, pw, ph, w.turned ? (w.flipped ? -2 : -1) : 0})) continue;
    std::tuple<std::string, int, int> job{*w.ref, pw, ph};
    if (ready_.count(job) || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == job; }))
      continue;
    // Files are read and failures logged here, on the calling thread. The pointer stays good while
    // more sources are added, because std::map does not move its elements.
    if (const std::string* svg = source(*w.ref)) jobs.push_back({std::move(job), svg});
  }
  // One at a time is rasterised where it is drawn; the rest go to a few threads.
  if (jobs.size() < 2) return;
  // hardware_concurrency() may return 0, hence the floor of one. Ten jobs on eight cores use four
  // threads: three started here and the calling one.
  unsigned threads = std::min<unsigned>({unsigned(jobs.size()), std::max(1u, std::thread::hardware_concurrency()), 4u});
  // Each worker claims the next index atomically, so no job is done twice and each `out` has a
  // single writer. The results are read only after the joins.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();)
      jobs[i].out = load(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (Job& j : jobs)
    if (j.out) ready_[j.key] = j.out;
}

// Takes ownership of `surface` and frees it on every path. Callers look the key up first:
// overwriting a live entry would lose its texture and count its bytes twice.
SDL_Texture* ArtCache::keep(const Key& key, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // SDL's software renderer blends ARGB onto the window's XRGB on a fast path; other byte
  // orders take a generic loop several times slower.
  if (exact_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = argb;
    if (!surface) return nullptr;
  }
  // Has to come before the upload, since it may correct edge pixels that the texture should get
  // too.
  bool solid = makeOpaque(surface);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  size_t bytes = size_t(surface->w) * size_t(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (solid) opaque_.insert(tex);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  entries_[key] = {tex, nullptr, bytes, frame_};
  bytes_ += bytes;
  return tex;
}

// The text is read once and then kept. The pointer is into sources_, whose elements do not move as
// others are added.
const std::string* ArtCache::source(const std::string& ref) {
  if (failed_.count(ref)) return nullptr;
  auto src = sources_.find(ref);
  if (src == sources_.end()) {
    auto file = engine::Assets::find(engine::Assets::Kind::Art, ref);
    engine::FileRead read;
    if (file) read = engine::readFile(*file, engine::Assets::kMaxArtBytes, engine::Assets::root());
    if (!read.ok()) {
      engine::Log::error(file ? read.line(*file) : engine::Assets::whyMissing(engine::Assets::Kind::Art, ref));
      failed_.insert(ref);
      return nullptr;
    }
    src = sources_.emplace(ref, std::move(read.text)).first;
  }
  return &src->second;
}

int ArtCache::edgeFor(const std::string& ref, float pxW, float pxH) const {
  engine::Vec2 box = engine::Assets::artSize(ref);
  // The larger ratio wins, so the raster is not short on either axis. A 200 × 100 box on a 100 ×
  // 75 quad scales by 0.75, giving a longer side of 150, which bucket() rounds up to 160.
  float scale = std::max(pxW / box.x, pxH / box.y);
  return bucket(std::max(box.x, box.y) * scale, exact_);
}

bool ArtCache::plainColour(const std::string& svg) {
  // One opaque rectangle over the whole view box, as a fade's veil is drawn.
  static const std::regex plain(
      R"(\s*<svg xmlns=(["'])http://www\.w3\.org/2000/svg\1 viewBox=(["'])0 0 ([0-9.]+) ([0-9.]+)\2>\s*)"
      R"(<rect width=(["'])\3\5 height=(["'])\4\6 fill=(["'])#[0-9a-fA-F]{6}\7\s*/>\s*</svg>\s*)");
  // The length test comes first and keeps the regex away from long art. The back-references
  // require the rectangle to repeat the view box's width and height character for character, so
  // "100" against "100.0" does not count as plain.
  return svg.size() < 400 && std::regex_match(svg, plain);
}

int ArtCache::plainEdge(const std::string& ref, int edge) {
  // Stretched on the GPU, a picture of one colour is the same at any raster size; a full
  // screen's worth of it would take a good part of a second to rasterise on a phone.
  if (exact_ || edge <= kMinEdge) return edge;
  // Asked for every picture of every frame: the SVG is matched once.
  auto plain = plain_.find(ref);
  if (plain == plain_.end()) {
    const std::string* svg = source(ref);
    plain = plain_.emplace(ref, svg && plainColour(*svg)).first;
  }
  return plain->second ? kMinEdge : edge;
}

// Rounds to the nearest step on a logarithmic scale, up or down, unlike bucket(). With 4 steps,
// 100 has a log2 of about 6.64, which goes to 6.75 and gives 108.
float ArtCache::sizeStep(float px, int stepsPerOctave) {
  if (!(px > 1)) return 1;
  const float n = float(stepsPerOctave);
  return std::round(std::exp2(std::round(std::log2(px) * n) / n));
}

// Rounds to the nearest multiple of k. The result may be a full turn or negative, so it is wrapped
// afterwards.
int ArtCache::stepTurn(int turn) {
  constexpr int k = kTurnSteps / kChangingTurnSteps;
  return int(std::lround(float(turn) / k)) * k;
}

// Rounds the size in place, and returns true, for art whose size keeps changing, so that an
// animation reuses a few rasters. It has no effect unless sizes are exact.
bool ArtCache::stepSize(const std::string& ref, float& pxW, float& pxH, int stepsPerOctave) {
  if (!exact_) return false;
  // About a second of frames, and more sizes in it than a picture settling after a resize.
  constexpr uint64_t kWindow = 60;
  constexpr size_t kChangingSizes = 4;
  // The verdict is reached once per reference and pixel size, then remembered. That way prefetch()
  // and the later draw get the same answer, and asking twice does not count as two new sizes.
  auto [at, fresh] = stepped_.try_emplace({ref, bucket(pxW, true), bucket(pxH, true)}, false);
  if (fresh) {
    std::vector<uint64_t>& seen = newSizes_[ref];
    // The window is added to the old frame rather than subtracted from frame_, which would wrap
    // around in the first 60 frames.
    std::erase_if(seen, [&](uint64_t f) { return f + kWindow < frame_; });
    seen.push_back(frame_);
    // Art that grows every frame keeps its first four sizes exact; from the fifth new size within
    // the window on, they are stepped.
    at->second = seen.size() > kChangingSizes;
  }
  if (!at->second) return false;
  // One factor, taken from the longer side, serves both, so the proportions hold: at 4 steps 100 ×
  // 50 becomes 108 × 54.
  float edge = std::max(pxW, pxH), scale = sizeStep(edge, stepsPerOctave) / edge;
  pxW *= scale;
  pxH *= scale;
  return true;
}

SDL_Texture* ArtCache::art(const std::string& ref, float pxW, float pxH) {
  if (failed_.count(ref)) return nullptr;
  stepSize(ref, pxW, pxH);
  auto [w, h] = rasterSize(ref, pxW, pxH);
  Key key{ref, w, h, 0};
  if (SDL_Texture* t = lookup(key)) return t;
  const std::string* svg = source(ref);
  if (!svg) return nullptr;
  SDL_Texture* tex = keep(key, rasterise(ref, *svg, w, h));
  if (!tex) {
    engine::Log::error("art \"" + ref + "\" could not be drawn: " + SDL_GetError());
    // Remembered, so that broken art is neither tried nor logged again on each frame.
    failed_.insert(ref);
  }
  return tex;
}

// The cache keeps ownership of the surface, so callers must not free it, nor hold it past
// endFrame(), which may evict it.
SDL_Surface* ArtCache::uprightSurface(const std::string& ref, int w, int h, bool flipped) {
  Key key{ref, w, h, flipped ? -2 : -1};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.surface;
  }
  const std::string* svg = source(ref);
  if (!svg) return nullptr;
  SDL_Surface* raw = rasterise(ref, *svg, w, h);
  // turned() reads the bytes as red, green, blue, alpha, whatever order the rasteriser produced.
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  if (flipped) flipRows(rgba);
  size_t bytes = size_t(rgba->w) * size_t(rgba->h) * 4;
  entries_[key] = {nullptr, rgba, bytes, frame_};
  bytes_ += bytes;
  return rgba;
}

ArtCache::Key ArtCache::turnedKey(const std::string& ref, float pxW, float pxH, bool flipped, int turn, int alpha) {
  turn = (turn % kTurnSteps + kTurnSteps) % kTurnSteps;
  alpha = std::clamp(alpha, 0, kAlphaSteps);
  int tw = std::max(1, int(std::lround(pxW))), th = std::max(1, int(std::lround(pxH)));
  // The last part of the key tells the variants apart: 0 is a plain texture, -1 and -2 are upright
  // surfaces, and turned textures start at 1. Turn 30, unflipped, at alpha 32 gives 1 + 60 × 33 +
  // 32 = 2013; flipped, it gives 2046.
  return {ref, tw, th, 1 + ((turn * 2 + (flipped ? 1 : 0)) * (kAlphaSteps + 1) + alpha)};
}

SDL_Texture* ArtCache::turnedArt(const std::string& ref, float pxW, float pxH, bool flipped, int turn, int alpha) {
  if (failed_.count(ref)) return nullptr;
  if (stepSize(ref, pxW, pxH, kTurnedSizeSteps)) turn = stepTurn(turn);
  // The same wrapping, clamping and rounding as in turnedKey(), so that what is drawn is what the
  // key says. A turn of -30 becomes 90.
  turn = (turn % kTurnSteps + kTurnSteps) % kTurnSteps;
  alpha = std::clamp(alpha, 0, kAlphaSteps);
  int tw = std::max(1, int(std::lround(pxW))), th = std::max(1, int(std::lround(pxH)));
  Key key = turnedKey(ref, pxW, pxH, flipped, turn, alpha);
  if (SDL_Texture* t = lookup(key)) return t;
  auto [w, h] = rasterSize(ref, pxW, pxH);
  SDL_Surface* upright = uprightSurface(ref, w, h, flipped);
  if (!upright) return nullptr;
  float degrees = 360.0f * float(turn) / float(kTurnSteps);
  // The upright surface is already flipped, so the turn applies to the flipped picture. Turn 30 of
  // 120 is 90 degrees, and alpha 16 of 32 halves the opacity.
  return keep(key, turned(upright, tw, th, degrees, float(alpha) / float(kAlphaSteps)));
}

// Draws a piece of a texture once at w × h, so it can then be copied unscaled. `uv` holds left,
// right, top, bottom as fractions of the texture.
SDL_Texture* ArtCache::stretchedPart(const std::string& ref, SDL_Texture* texture, const float uv[4], int w, int h) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  std::string name = ref + "#part " + std::to_string(tw) + "x" + std::to_string(th);
  // Coordinates enter the name in sixteenths of a texel, so tiny float differences share an entry:
  // 0.25 of a 128-wide texture is written as 512.
  for (int k = 0; k < 4; ++k) name += " " + std::to_string(std::lround(uv[k] * float(k < 2 ? tw : th) * 16));
  Key key{name, w, h, 0};
  if (SDL_Texture* t = lookup(key)) return t;
  SDL_Texture* part = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!part) return nullptr;
  SDL_Texture* was = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetRenderTarget(renderer_, part);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Without blending, alpha is copied as it is; blended onto the cleared target, translucent
  // pixels would come out darker. The texture's mode and the previous render target are put back
  // afterwards.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Color white{255, 255, 255, 255};
  const float fw = float(w), fh = float(h);
  SDL_Vertex v[4] = {{{0, 0}, white, {uv[0], uv[2]}},
                     {{fw, 0}, white, {uv[1], uv[2]}},
                     {{fw, fh}, white, {uv[1], uv[3]}},
                     {{0, fh}, white, {uv[0], uv[3]}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetRenderTarget(renderer_, was);
  SDL_SetTextureBlendMode(part, SDL_BLENDMODE_BLEND);
  size_t bytes = size_t(w) * size_t(h) * 4;
  entries_[key] = {part, nullptr, bytes, frame_};
  bytes_ += bytes;
  return part;
}

SDL_Texture* ArtCache::panel(float pxW, float pxH, float corner) {
  int w = bucket(pxW, exact_), h = bucket(pxH, exact_), c = int(std::lround(std::clamp(corner, 0.0f, 0.5f) * 100));
  // Height and corner share one number. As c runs from 0 to 50 they cannot collide: height 40 with
  // corner 0.25 is 4025.
  Key key{"#panel", w, h * 100 + c, 0};
  if (SDL_Texture* t = lookup(key)) return t;
  float r = std::min({c / 100.0f * h, w * 0.5f, h * 0.5f});
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << w << ' ' << h << "'><rect width='" << w
      << "' height='" << h << "' rx='" << r << "' ry='" << r << "' fill='#ffffff'/></svg>";
  return keep(key, load(svg.str(), w, h));
}

SDL_Texture* ArtCache::placeholder(float pxW, float pxH) {
  int w = bucket(pxW, exact_), h = bucket(pxH, exact_);
  Key key{"#missing", w, h, 0};
  if (SDL_Texture* t = lookup(key)) return t;
  // The outline is 4% of the shorter side, at least one unit, and set in by half its width so that
  // it is not cut off at the border. At 100 × 200 the line is 4 and the inset 2.
  float line = std::max(1.0f, 0.04f * float(std::min(w, h))), in = line * 0.5f;
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << w << ' ' << h
      << "'><g stroke='#3b2a1a' stroke-width='" << line << "' stroke-linecap='round' stroke-linejoin='round'><rect x='"
      << in << "' y='" << in << "' width='" << w - line << "' height='" << h - line << "' rx='" << line * 2
      << "' fill='#b8c4cc'/><path d='M" << in * 3 << ' ' << in * 3 << 'L' << w - in * 3 << ' ' << h - in * 3 << 'M'
      << w - in * 3 << ' ' << in * 3 << 'L' << in * 3 << ' ' << h - in * 3 << "' fill='none'/></g></svg>";
  return keep(key, load(svg.str(), w, h));
}

void ArtCache::endFrame() {
  ++frame_;
  if (bytes_ <= budget_) return;
  // What went undrawn the longest goes first, turned pictures alike: made at steps, a
  // particle's few come back with the next pour, and each takes a while to make again.
  std::vector<std::map<Key, Entry>::iterator> idle;
  // What was drawn in the frame just ended has lastUsed + 1 equal to frame_ and is spared, so the
  // cache can stay over budget when one frame needs that much.
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUsed + 1 < frame_) idle.push_back(it);
  std::sort(idle.begin(), idle.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : idle) {
    if (bytes_ <= budget_) break;
    if (it->second.texture) {
      opaque_.erase(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
    }
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    bytes_ -= it->second.bytes;
    // Erasing from a std::map leaves iterators to other elements valid, so the rest of `idle` can
    // still be used.
    entries_.erase(it);
  }
}

}  // namespace sdl
