// The dialog script: Lua 5.4 text that builds windows through the registered window types.
//
// A type's constructor (GameWindow { x = 0, ... }) only marks its table; MakeDialog { ... } turns marked
// tables into windows. The windows a run makes join the manager's root only when the whole text has run,
// so a failing script leaves no window behind.
#include "app/pflib.h"
#include "pflib/window_manager_internal.h"

#include <cstring>
#include <lua.hpp>

namespace {

// The address is the key under which a constructor marks its table with the type name.
const char kTypeKey = 0;
// A table may hold itself: nesting deeper than any real dialog is refused.
constexpr int kMaxDepth = 32;

struct RunContext {
    std::vector<TWindow*> made;
};

RunContext* Context(lua_State* L) {
    return *static_cast<RunContext**>(lua_getextraspace(L));
}

// The calls below read tables raw and never raise a Lua error, so no error unwinds past a C++ object.
float RawNumber(lua_State* L, int table, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, table);
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

// The type name a constructor marked the table at index with; empty when it is not a window entry.
std::string MarkedType(lua_State* L, int index) {
    std::string type;
    if (lua_type(L, index) == LUA_TTABLE) {
        lua_rawgetp(L, index, &kTypeKey);
        if (lua_type(L, -1) == LUA_TSTRING) {
            type = lua_tostring(L, -1);
        }
        lua_pop(L, 1);
    }
    return type;
}

TWindow* BuildWindow(lua_State* L, int table, int depth);

// Builds the marked tables in the array part of the table and hands each to adopt; false on the first bad
// one.
template <typename Adopt> bool BuildEntries(lua_State* L, int table, int depth, Adopt adopt) {
    const lua_Unsigned count = lua_rawlen(L, table);
    for (lua_Unsigned i = 1; i <= count; ++i) {
        lua_rawgeti(L, table, static_cast<lua_Integer>(i));
        TWindow* window = BuildWindow(L, lua_gettop(L), depth + 1);
        lua_pop(L, 1);
        if (!window) {
            return false;
        }
        adopt(window);
    }
    return true;
}

TWindow* BuildWindow(lua_State* L, int table, int depth) {
    if (depth > kMaxDepth || !lua_checkstack(L, 4)) {
        return nullptr;
    }
    const std::string type = MarkedType(L, table);
    const TWindowFactory factory = TWindowManager::GetInstance()->FindWindowType(type.c_str());
    if (!factory) {
        return nullptr;
    }
    TWindow* window = factory();
    if (!window) {
        return nullptr;
    }
    TWindowStyle style;
    style.type = type;
    style.x = RawNumber(L, table, "x");
    style.y = RawNumber(L, table, "y");
    style.w = RawNumber(L, table, "w");
    style.h = RawNumber(L, table, "h");
    window->Init(style);
    if (!BuildEntries(L, table, depth, [window](TWindow* child) { window->AdoptChild(child, true); })) {
        delete window;
        return nullptr;
    }
    window->PostChildrenInit(style);
    return window;
}

bool BuildDialog(lua_State* L) {
    std::vector<TWindow*> made;
    if (!BuildEntries(L, 1, 0, [&made](TWindow* window) { made.push_back(window); })) {
        for (TWindow* window : made) {
            delete window;
        }
        return false;
    }
    auto& pending = Context(L)->made;
    pending.insert(pending.end(), made.begin(), made.end());
    return true;
}

int MakeDialog(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) {
        return luaL_error(L, "MakeDialog takes a table of windows");
    }
    if (!BuildDialog(L)) {
        return luaL_error(L, "MakeDialog: a window could not be made");
    }
    return 0;
}

// A window type's constructor: marks its table with the type name (the closure's upvalue).
int ConstructWindow(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) {
        return luaL_error(L, "%s takes a table", lua_tostring(L, lua_upvalueindex(1)));
    }
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_rawsetp(L, 1, &kTypeKey);
    return 1;
}

// Only libraries that cannot touch files, processes or compiled chunks.
void OpenSafeLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const auto& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // load would accept precompiled chunks, which Lua does not check and which can crash it.
    for (const char* unsafe : {"dofile", "loadfile", "load", "require"}) {
        lua_pushnil(L);
        lua_setglobal(L, unsafe);
    }
}

int SetUpState(lua_State* L) {
    OpenSafeLibraries(L);
    for (const auto& type : pfcommon::WindowTypes()) {
        lua_pushstring(L, type.name.c_str());
        lua_pushcclosure(L, ConstructWindow, 1);
        lua_setglobal(L, type.name.c_str());
    }
    lua_pushcfunction(L, MakeDialog);
    lua_setglobal(L, "MakeDialog");
    return 0;
}

} // namespace

bool TScript::DoLuaString(const char* text, int length) {
    if (!text || length < -1) {
        return false;
    }
    const size_t size = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
    // A fresh state per run: one dialog's globals never leak into the next.
    lua_State* L = luaL_newstate();
    if (!L) {
        return false;
    }
    RunContext context;
    *static_cast<RunContext**>(lua_getextraspace(L)) = &context;
    lua_pushcfunction(L, SetUpState);
    bool ran = lua_pcall(L, 0, 0, 0) == LUA_OK;
    // Text only ("t"): a precompiled chunk is refused.
    ran = ran && luaL_loadbufferx(L, text, size, "=dialog", "t") == LUA_OK;
    ran = ran && lua_pcall(L, 0, 0, 0) == LUA_OK;
    lua_close(L);
    if (!ran) {
        for (TWindow* window : context.made) {
            delete window;
        }
        return false;
    }
    TWindow* root = TWindowManager::GetInstance()->GetRoot();
    for (TWindow* window : context.made) {
        root->AdoptChild(window, true);
    }
    return true;
}
