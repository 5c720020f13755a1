// SPDX-License-Identifier: MIT
// A screen reader's view of the program, from another process, as MSAA
// gives it:
//   accessible_tree.exe <output.json> [--window HWND] [--press NAME]
// reads every surface view of every top-level window of the program (or
// only the view HWND, a decimal handle) through AccessibleObjectFromWindow
// and writes the tree as JSON; with --press, gives the first part named
// NAME its default action afterwards. The output is written whole under
// another name first, then renamed, so that a reader of it never sees half.
#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
  if (!text || length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A string property: its JSON text, null when it fails or is empty.
template <typename Get>
std::string TextOf(Get get) {
  BSTR text = nullptr;
  const HRESULT result = get(&text);
  std::string out = "null";
  if (result == S_OK && text) out = Quoted(Utf8(text, static_cast<int>(SysStringLen(text))));
  SysFreeString(text);
  return out;
}

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::string Number(HRESULT result, const VARIANT& value) {
  if (FAILED(result) || value.vt != VT_I4) return "null";
  return std::to_string(value.lVal);
}

std::string ClassOf(HWND hwnd) {
  wchar_t name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return Utf8(name, static_cast<int>(std::wcslen(name)));
}

std::string TitleOf(HWND hwnd) {
  wchar_t title[256] = {};
  const int length = GetWindowTextW(hwnd, title, 256);
  return Utf8(title, length);
}

// One object (id 0) or one simple element of it.
std::string Describe(IAccessible* object, long id) {
  const VARIANT child = Child(id);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  const HRESULT roleResult = object->get_accRole(child, &role);
  const HRESULT stateResult = object->get_accState(child, &state);
  long left = 0, top = 0, width = 0, height = 0;
  const HRESULT placed = object->accLocation(&left, &top, &width, &height, child);
  std::string out = "{\"id\": " + std::to_string(id);
  out += ", \"role\": " + Number(roleResult, role);
  if (roleResult == S_OK && role.vt == VT_I4) {
    wchar_t text[128] = {};
    const UINT length = GetRoleTextW(static_cast<DWORD>(role.lVal), text, 128);
    out += ", \"roleText\": " + Quoted(Utf8(text, static_cast<int>(length)));
  }
  out += ", \"name\": " + TextOf([&](BSTR* t) { return object->get_accName(child, t); });
  out +=
      ", \"description\": " + TextOf([&](BSTR* t) { return object->get_accDescription(child, t); });
  out += ", \"action\": " + TextOf([&](BSTR* t) { return object->get_accDefaultAction(child, t); });
  out += ", \"state\": " + Number(stateResult, state);
  if (SUCCEEDED(placed)) {
    out += ", \"location\": [" + std::to_string(left) + ", " + std::to_string(top) + ", " +
           std::to_string(width) + ", " + std::to_string(height) + "]";
    // What the reader finds under the middle of it.
    VARIANT hit;
    VariantInit(&hit);
    const HRESULT hitResult = object->accHitTest(left + width / 2, top + height / 2, &hit);
    out += ", \"hit\": " + Number(hitResult, hit);
    VariantClear(&hit);
  }
  return out;
}

// What a UI Automation client reads of the view, through the bridge the
// system builds over MSAA: its name and control type, or nulls where the
// system has no UI Automation.
std::string Automation(HWND view) {
  using FromHandle = HRESULT(WINAPI*)(HWND, HANDLE*);
  using GetProperty = HRESULT(WINAPI*)(HANDLE, int, VARIANT*);
  using NodeRelease = BOOL(WINAPI*)(HANDLE);
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  const auto find = [core](const char* name) {
    return reinterpret_cast<void*>(core ? GetProcAddress(core, name) : nullptr);
  };
  const auto fromHandle = reinterpret_cast<FromHandle>(find("UiaNodeFromHandle"));
  const auto getProperty = reinterpret_cast<GetProperty>(find("UiaGetPropertyValue"));
  const auto release = reinterpret_cast<NodeRelease>(find("UiaNodeRelease"));
  std::string name = "null", type = "null", live = "null";
  HANDLE node = nullptr;
  if (fromHandle && getProperty && release && SUCCEEDED(fromHandle(view, &node)) && node) {
    constexpr int kName = 30005, kControlType = 30003, kLiveSetting = 30135;  // UIA_*PropertyId
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(getProperty(node, kName, &value)) && value.vt == VT_BSTR) {
      name = Quoted(Utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))));
    }
    VariantClear(&value);
    const auto number = [&](int property) {
      std::string out = "null";
      if (SUCCEEDED(getProperty(node, property, &value)) && value.vt == VT_I4) {
        out = std::to_string(value.lVal);
      }
      VariantClear(&value);
      return out;
    };
    type = number(kControlType);
    live = number(kLiveSetting);
    release(node);
  }
  return ", \"uiaName\": " + name + ", \"uiaControlType\": " + type + ", \"uiaLive\": " + live;
}

struct Found {
  IAccessible* object;
  long id;
  std::string name;
};

std::string View(HWND view, std::vector<Found>& parts) {
  IAccessible* object = nullptr;
  const HRESULT result =
      AccessibleObjectFromWindow(view, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object));
  if (FAILED(result) || !object) {
    char error[80];
    std::snprintf(error, sizeof error, "{\"error\": \"0x%08lx\"}",
                  static_cast<unsigned long>(result));
    return error;
  }
  std::string out = Describe(object, CHILDID_SELF) + Automation(view);
  VARIANT focus;
  VariantInit(&focus);
  out += ", \"focus\": " + Number(object->get_accFocus(&focus), focus);
  VariantClear(&focus);
  long count = 0;
  object->get_accChildCount(&count);
  out += ", \"children\": [";
  for (long id = 1; id <= count; ++id) {
    if (id > 1) out += ", ";
    out += Describe(object, id) + "}";
    BSTR name = nullptr;
    if (object->get_accName(Child(id), &name) == S_OK && name) {
      object->AddRef();
      parts.push_back({object, id, Utf8(name, static_cast<int>(SysStringLen(name)))});
    }
    SysFreeString(name);
  }
  object->Release();
  return out + "]}";
}

struct Search {
  std::vector<HWND> views;
  std::vector<HWND> windows;
};

BOOL CALLBACK AddView(HWND child, LPARAM data) {
  if (ClassOf(child) == "MendleLaunchSurface")
    reinterpret_cast<Search*>(data)->views.push_back(child);
  return TRUE;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM data) {
  if (ClassOf(window) == "MendleLaunchWindow") {
    reinterpret_cast<Search*>(data)->windows.push_back(window);
  }
  return TRUE;
}

// The top-level window as the system's own object describes it, and how
// many children its client area is said to have.
std::string TopLevel(HWND window) {
  std::string out = "\"title\": " + Quoted(TitleOf(window));
  IAccessible* client = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&client))) &&
      client) {
    long count = -1;
    const HRESULT counted = client->get_accChildCount(&count);
    out += ", \"clientChildren\": " + (SUCCEEDED(counted) ? std::to_string(count) : "null");
    client->Release();
  }
  return out;
}

bool Write(const std::wstring& path, const std::string& text) {
  const std::wstring partial = path + L".part";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == text.size() &&
         MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 2) return 2;
  const std::wstring output = arguments[1];
  HWND only = nullptr;
  std::string press;
  bool pressing = false;
  for (int i = 2; i + 1 < count; i += 2) {
    if (std::wcscmp(arguments[i], L"--window") == 0) {
      only =
          reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(arguments[i + 1], nullptr, 10)));
    } else if (std::wcscmp(arguments[i], L"--press") == 0) {
      press = Utf8(arguments[i + 1], static_cast<int>(std::wcslen(arguments[i + 1])));
      pressing = true;
    }
  }
  LocalFree(arguments);
  CoInitialize(nullptr);

  std::vector<Found> parts;
  std::string out = "{\"windows\": [";
  Search search;
  if (only) {
    search.views.push_back(only);
    out += "{\"title\": null, \"views\": [" + View(only, parts) + "]}";
  } else {
    EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&search));
    for (std::size_t w = 0; w < search.windows.size(); ++w) {
      Search views;
      EnumChildWindows(search.windows[w], AddView, reinterpret_cast<LPARAM>(&views));
      if (w > 0) out += ", ";
      out += "{" + TopLevel(search.windows[w]) +
             ", \"visible\": " + (IsWindowVisible(search.windows[w]) ? "true" : "false") +
             ", \"views\": [";
      for (std::size_t v = 0; v < views.views.size(); ++v) {
        if (v > 0) out += ", ";
        out += View(views.views[v], parts);
      }
      out += "]}";
    }
  }
  out += "]";
  if (pressing) {
    HRESULT pressed = E_INVALIDARG;  // no part of that name
    for (const Found& part : parts) {
      if (part.name == press) {
        pressed = part.object->accDoDefaultAction(Child(part.id));
        break;
      }
    }
    char result[40];
    std::snprintf(result, sizeof result, ", \"pressed\": \"0x%08lx\"",
                  static_cast<unsigned long>(pressed));
    out += result;
  }
  out += "}\n";
  for (const Found& part : parts) part.object->Release();
  CoUninitialize();
  return Write(output, out) ? 0 : 1;
}
