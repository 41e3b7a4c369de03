// The engine services the game is built on: the declarations the game uses, implemented in pflib/.
//
// Two backends implement this one API and are chosen at link time: pflib_sdl (the shipped game: SDL2,
// OpenGL, libpng, libvorbisfile) and pflib_headless (tests and tools: recorded draws, scripted events,
// a clock the test sets). Common parts (strings, file access, caches, the window manager with its Lua
// dialog script, the random generator) live in pflib/ itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------------------
// Text with value semantics.
class str {
  public:
    str() = default;
    str(const char* text) : mText(text ? text : "") {}
    str(const std::string& text) : mText(text) {}

    const char* c_str() const { return mText.c_str(); }
    size_t length() const { return mText.size(); }
    bool empty() const { return mText.empty(); }
    const std::string& std() const { return mText; }

    // printf-style formatting; never reads past the arguments it is given.
    static str format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    bool operator==(const str& other) const { return mText == other.mText; }
    bool operator!=(const str& other) const { return mText != other.mText; }
    bool operator<(const str& other) const { return mText < other.mText; }
    str& operator+=(const str& other) {
        mText += other.mText;
        return *this;
    }

  private:
    std::string mText;
};

// ---------------------------------------------------------------------------------------------------------
// Vertex records.
struct TVec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct TVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Float colour, normally 0 to 1 per channel.
struct TColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 8-bit colour as the GPU takes it.
class TColor32 {
  public:
    TColor32() = default;
    TColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : mR(r), mG(g), mB(b), mA(a) {}
    void SetRed(uint8_t v) { mR = v; }
    void SetGreen(uint8_t v) { mG = v; }
    void SetBlue(uint8_t v) { mB = v; }
    void SetAlpha(uint8_t v) { mA = v; }
    uint8_t GetRed() const { return mR; }
    uint8_t GetGreen() const { return mG; }
    uint8_t GetBlue() const { return mB; }
    uint8_t GetAlpha() const { return mA; }
    bool operator==(const TColor32& o) const { return mR == o.mR && mG == o.mG && mB == o.mB && mA == o.mA; }

  private:
    // Byte order r, g, b, a in memory, as the GL vertex attribute reads it.
    uint8_t mR = 0;
    uint8_t mG = 0;
    uint8_t mB = 0;
    uint8_t mA = 0;
};

struct TLitVert {
    TVec3 pos;
    TColor32 color;
    TVec2 uv;
};

// A square showing the whole texture, turned about its centre (x, y): hc and hs are its half side times
// the cosine and the sine of its turn. One record stands for the four vertices TurnedSquareQuad makes.
struct TTurnedSquare {
    float x = 0.0f;
    float y = 0.0f;
    float hc = 0.0f;
    float hs = 0.0f;
    TColor32 color;
};

// The square's quad, in the quad corner order (top-left, bottom-left, bottom-right, top-right before
// turning) at depth 0: a local corner (lx, ly) = (+-h, +-h) lands at (x + lx cos + ly sin, y - lx sin +
// ly cos), and the whole texture covers it.
inline void TurnedSquareQuad(const TTurnedSquare& s, TLitVert* v) {
    v[0] = TLitVert{TVec3{s.x - s.hc - s.hs, s.y + s.hs - s.hc, 0.0f}, s.color, TVec2{0.0f, 0.0f}};
    v[1] = TLitVert{TVec3{s.x - s.hc + s.hs, s.y + s.hs + s.hc, 0.0f}, s.color, TVec2{0.0f, 1.0f}};
    v[2] = TLitVert{TVec3{s.x + s.hc + s.hs, s.y - s.hs + s.hc, 0.0f}, s.color, TVec2{1.0f, 1.0f}};
    v[3] = TLitVert{TVec3{s.x + s.hc - s.hs, s.y - s.hs - s.hc, 0.0f}, s.color, TVec2{1.0f, 0.0f}};
}

// A non-owning view of vertices for one draw.
class TVertexSet {
  public:
    TVertexSet(TLitVert* vertices, uint32_t count) : mVertices(vertices), mCount(count) {}
    TLitVert* GetVertices() const { return mVertices; }
    uint32_t GetCount() const { return mCount; }

  private:
    TLitVert* mVertices = nullptr;
    uint32_t mCount = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Textures: shared handles, cached by name. An empty handle means "no texture" (an untextured draw).
class TTexture;
using TTextureRef = std::shared_ptr<TTexture>;

class TTexture {
  public:
    // Decodes the PNG at the relative name on first use; later calls share the same texture while any
    // handle to it lives. A missing or undecodable file gives an empty handle. flags is unused.
    // The size is always the named file's: when the picture is scaled up the real backend may draw the
    // texture from its sharper "@2x" or "@3x" file, which the same texture coordinates map identically.
    static TTextureRef Get(const str& name, uint32_t flags = 0);

    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    const str& GetName() const { return mName; }
    // The backend's own id for the uploaded image (a GL texture name; 0 on the headless backend).
    uint32_t GetHandle() const { return mHandle; }

    TTexture(const str& name, uint32_t width, uint32_t height, uint32_t handle);
    ~TTexture();
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

  private:
    str mName;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mHandle = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Sounds: shared handles, cached by name. An empty handle means "no sound".
class TSound;
using TSoundRef = std::shared_ptr<TSound>;

// What Play hands back: the channel it took, or -1 when nothing plays. A plain value: dropping it is free.
struct TSoundInstance {
    int channel = -1;
};

class TSound {
  public:
    // Loads the Ogg Vorbis file at the relative name on first use. A missing or undecodable file gives an
    // empty handle. loadNow and group are accepted for the game's calls and otherwise unused.
    static TSoundRef Get(const str& name, bool loadNow = true, int group = -1);

    // Plays the sound once from its start; plays overlap on separate channels. loop is unused (false).
    TSoundInstance Play(bool loop = false);
    // Plays it once placed in the stereo field, from -1 (left) through 0 (middle) to 1 (right), at
    // constant power: 3 dB down on each side in the middle, never louder on one side than Play.
    TSoundInstance PlayPanned(float pan);

    // Mutes or unmutes every sound at once, those playing too. Starts unmuted at every run.
    static void SetMuted(bool muted);
    static bool IsMuted();

    const str& GetName() const { return mName; }

    TSound(const str& name, void* chunk);
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

  private:
    str mName;
    void* mChunk = nullptr; // backend's decoded sound; null on the headless backend
};

// ---------------------------------------------------------------------------------------------------------
// The 2D renderer. All state changes take effect for the draws that follow them.
class TRenderer {
  public:
    enum EBlendMode {
        kBlendNormal = 0,
        kBlendOpaque = 1,
        kBlendAdd = 2,
        kBlendSubtract = 3,
        kBlendMultiply = 4
    };
    enum EDrawType { kDrawLineStrip = 3, kDrawTriangles = 4, kDrawTriangleFan = 6 };
    enum ETextureMapMode { kMapClamp = 0, kMapRepeat = 1 };

    static TRenderer* GetInstance();

    // Unknown options are ignored. "fps" "1" shows a frame counter on the real backend.
    void SetOption(const str& name, const str& value);

    // A 2D pass in game pixels (640 by 480, y down). Draws are only valid between the two.
    bool Begin2d();
    void End2d();

    void SetTexture(const TTextureRef& texture = TTextureRef());
    void SetBlendMode(int mode);
    void SetTextureMapMode(int u, int v);

    void DrawVertices(int type, const TVertexSet& vertices);
    void DrawIndexedVertices(int type, const TVertexSet& vertices, const uint16_t* indices, uint32_t count);
    // Quads of four vertices each (top-left, bottom-left, bottom-right, top-right), drawn as the triangles
    // (0, 1, 2) and (0, 2, 3): the same picture as an indexed triangle list with that pattern, without the
    // index list to read. A trailing part of a quad is left out.
    void DrawQuads(const TVertexSet& vertices);
    // Turned squares: the same picture as DrawQuads of the quads TurnedSquareQuad makes of them, in order.
    // A renderer that places the corners itself sends one record a square instead of four vertices.
    void DrawTurnedSquares(const TTurnedSquare* squares, uint32_t count);
};

// ---------------------------------------------------------------------------------------------------------
// Events.
struct TEvent {
    // Event types as the frame loop sees them.
    enum EType {
        kNone = 0,
        kWindowClosed = 3,
        kExit = 4,
        kMouseDown = 5,
        kFrame = 6, // nothing happened: the next display frame is due
        kMouseUp = 7,
        kMouseMove = 8,
        kKeyDown = 11,
        kKeyUp = 12,
        kChar = 13,
    };
    // Key codes of key events. Letters come as their capitals ('A' to 'Z'), digits as themselves. The
    // modifier keys are keys of their own, left and right apart: whoever needs them keeps track of them.
    enum EKey {
        kBackspace = 8,
        kTab = 9,
        kEnter = 13,
        kEscape = 27,
        kSpace = 32,
        kEnd = 35,
        kHome = 36,
        kLeft = 37,
        kUp = 38,
        kRight = 39,
        kDown = 40,
        kDelete = 46,
        kF1 = 112,
        kF11 = 122,
        kShiftLeft = 160,
        kShiftRight = 161,
        kControlLeft = 162,
        kControlRight = 163,
        kAltLeft = 164,
        kAltRight = 165,
    };

    int32_t type = kNone;
    int32_t key = 0; // key code, or the character (Latin-1 in the low byte) of a kChar event
    int32_t x = 0;   // pointer position in game pixels
    int32_t y = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Windows and the dialog script.
class TWindow;
class TWindowManager;
class TScript;
using TWindowFactory = TWindow* (*)();

struct TPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The fields a dialog script gave a window.
struct TWindowStyle {
    str type;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

class TPlatform {
  public:
    enum ExtendedMouseEvents { kWheelUp = 0, kWheelDown = 1, kRightDown = 2, kRightUp = 3 };

    static TPlatform* GetInstance();

    // Opens (or resizes) the game's display of width by height game pixels. fullscreen starts it
    // fullscreen. On the real backend a failure here (no display, no OpenGL) ends the process with one
    // line on stderr.
    void SetDisplay(int width, int height, bool fullscreen);
    void SetWindowTitle(const str& title);
    void GetDisplay(int* width, int* height, bool* fullscreen);

    // Fills the next event. Queued input comes at once; with nothing queued it waits for the next display
    // frame and gives a kFrame event. Returns false only when it filled an exit event.
    bool GetEvent(TEvent* event);

    // Milliseconds since the engine started; wraps at 2^32.
    static uint32_t Timer();

    // Opens the address in the user's browser; never through a shell.
    void OpenBrowser(const str& url);
    // Asks the loop to end: the next GetEvent gives kExit.
    void Exit(int code);

    // Runs the game's frames: step(context) once per display frame until it returns false, then
    // end(context). A desktop runs them here and then returns; a browser returns at once and runs them
    // from the page's animation frames, context staying valid until end.
    void RunFrames(bool (*step)(void*), void (*end)(void*), void* context);

    TWindowManager* GetWindowManager();
};

class TWindow {
  public:
    TWindow() = default;
    virtual const char* ClassName() const { return "TWindow"; }
    // A window type's id is its factory; a plain TWindow is of type TWindow::Create.
    virtual bool IsKindOf(TWindowFactory id) const { return id == &TWindow::Create; }
    virtual ~TWindow();
    virtual void OnNewParent() {}
    virtual void Init() {}
    virtual void Init(TWindowStyle& style);
    virtual void PostChildrenInit(TWindowStyle&) {}
    virtual void Draw() {}
    virtual void PostDraw() {}
    virtual void AdoptChild(TWindow* child, bool front);
    virtual void OrphanChild(TWindow* child);
    virtual void OnParentModalPopped() {}
    virtual void SetScroll(float, float) {}
    virtual bool OnMessage(void* /*message*/) { return false; }
    virtual void OnTaskAnimate() {}
    virtual bool OnMouseDown(const TPoint&) { return false; }
    virtual bool OnExtendedMouseEvent(const TPoint&, TPlatform::ExtendedMouseEvents) { return false; }
    virtual bool OnMouseUp(const TPoint&) { return false; }
    virtual bool OnMouseMove(const TPoint&) { return false; }
    virtual void OnMouseLeave() {}
    virtual bool CanAcceptFocus() { return false; }
    virtual bool OnChar(char) { return false; }
    virtual bool OnKeyDown(char, unsigned) { return false; }
    virtual bool OnKeyUp(char) { return false; }
    virtual bool OnMouseHover(const TPoint&) { return false; }
    virtual void OnSetFocus(TWindow*) {}
    virtual void OnKillFocus(TWindow*) {}

    static TWindow* Create();

    float GetX() const { return mX; }
    float GetY() const { return mY; }
    float GetWidth() const { return mW; }
    float GetHeight() const { return mH; }
    TWindow* GetParent() const { return mParent; }
    const std::vector<TWindow*>& GetChildren() const { return mChildren; }

  private:
    float mX = 0.0f;
    float mY = 0.0f;
    float mW = 0.0f;
    float mH = 0.0f;
    TWindow* mParent = nullptr;
    std::vector<TWindow*> mChildren; // owned
};

class TScript {
  public:
    // Runs Lua source (length -1: up to the terminating zero). MakeDialog { ... } and one constructor per
    // registered window type build windows through their factories. Returns false when the text does not
    // run; the error goes nowhere.
    bool DoLuaString(const char* text, int length = -1);
};

class TWindowManager {
  public:
    static TWindowManager* GetInstance();

    void AddWindowType(const char* name, TWindowFactory factory);
    TWindowFactory FindWindowType(const char* name) const;
    TScript* GetScript();

    // Asks for a redraw of every window at the next display frame.
    void InvalidateScreen();
    // Processes one event; draws and presents the windows when a redraw is due.
    void HandleEvent(TEvent* event);

    // The dialogs the script built, in the order made; owned by the manager.
    TWindow* GetRoot();
    // Destroys every window (the engine does this when the game has ended).
    void DestroyAllWindows();
};

// ---------------------------------------------------------------------------------------------------------
// Files, by name relative to the game's data folder.
class TFile {
  public:
    enum EMode { kRead = 0 };
    enum ESeek { kSeekCurrent = 0, kSeekBegin = 1, kSeekEnd = 2 };

    TFile() = default;
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool Open(const str& name, int mode);
    void Close();
    bool Seek(int64_t offset, int origin);
    int64_t Tell() const;
    // Returns the number of bytes read.
    uint32_t Read(void* buffer, uint32_t count);

    // The folder relative names resolve against. Set once by the engine at start (the data folder beside
    // the executable, else share/vorpelund of the install, else the working directory); tests set their own.
    static void SetDataRoot(const std::string& folder);
    static const std::string& GetDataRoot();
    static std::string Resolve(const str& name);

  private:
    void* mHandle = nullptr; // FILE*
};

// ---------------------------------------------------------------------------------------------------------
// Seeded random integers (PCG32): the same seed gives the same sequence on every machine.
class TRandom {
  public:
    TRandom() = default;
    void Seed(uint32_t seed);
    // A value from low to high, both ends inclusive.
    int32_t RandRange(int32_t low, int32_t high);

  private:
    uint64_t mState = 0x853c49e6748fea9bULL;
    uint64_t mInc = 0xda3e39cb94b95bdbULL;
    uint32_t Next();
};

// ---------------------------------------------------------------------------------------------------------
// Process entry. Runs gameMain once on the main thread when the engine is ready, then tears the engine down.
using TGameMain = void (*)(TPlatform* platform, const str& commandLine);
int PlayFirstExec(void* instance, void* previousInstance, const char* commandLine, int showFlag,
                  TGameMain gameMain, bool flag);
