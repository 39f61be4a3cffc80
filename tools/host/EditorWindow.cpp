/*
 * Shows a plug-in's editor in a real X11 window and works it from outside, as a user would. The
 * constructor creates the editor and wraps it in a Holder, the desktop window that takes on the
 * editor's size; the destructor takes them down in the opposite order. Screenshots are read from
 * the root window, and mouse and key events are injected with XTest, each over a short-lived
 * connection of its own, so no X state is kept between calls. Mouse positions are relative to the
 * window's top left corner. prepareDisplayConnection belongs before any other X call in the
 * process.
 */
#include "EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

//==============================================================================
// The top-level component that carries the editor and follows its size
class EditorWindow::Holder : public juce::Component,
                             private juce::ComponentListener
{
public:
    // The size is taken from the editor before addToDesktop, so the native window is created at
    // its final size.
    explicit Holder (juce::Component& content) : editor (content)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        followEditor();
        setTopLeftPosition (0, 0);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }

    // The editor outlives this window and would otherwise go on calling a destroyed listener.
    ~Holder() override { editor.removeComponentListener (this); }

    // Covers the whole area, which setOpaque (true) promises to the framework.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    // Moves are ignored: followEditor itself moves the editor back to the corner, and that report
    // must not start another round.
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized)
            followEditor();
    }

    void followEditor()
    {
        editor.setTopLeftPosition (0, 0);
        setSize (editor.getWidth(), editor.getHeight());
    }

    juce::Component& editor;
};

//==============================================================================
EditorWindow::EditorWindow (juce::AudioProcessor& plugin)
    : hostedEditor (plugin.hasEditor() ? plugin.createEditorIfNeeded() : nullptr)
{
    // Without an editor, holder stays null, and the methods that use either pointer check it
    // first.
    if (hostedEditor != nullptr)
        holder = std::make_unique<Holder> (*hostedEditor);
}

// Runs the message loop for about 100 ms first, so the destructor belongs on the message thread.
EditorWindow::~EditorWindow()
{
    // The framework's embedding answers the plug-in window's configure events through messages
    // that hold the embedding by a plain pointer: they are delivered before it goes
    if (auto* messages = juce::MessageManager::getInstanceWithoutCreating(); messages != nullptr && holder != nullptr)
        messages->runDispatchLoopUntil (100);

    // The window goes before the editor it shows, as a host closes it
    holder.reset();
    hostedEditor.reset();
}

// Only the editor is resized here; the Holder hears of it as a component listener and resizes the
// window to match.
void EditorWindow::setEditorSize (int width, int height)
{
    if (hostedEditor != nullptr)
        hostedEditor->setSize (width, height);
}

juce::Rectangle<int> EditorWindow::screenBounds() const
{
    return holder != nullptr ? holder->getScreenBounds() : juce::Rectangle<int>();
}

juce::Image EditorWindow::capture() const
{
    return captureArea (screenBounds());
}

juce::Image EditorWindow::captureScreen()
{
    // The argument false asks for the full display areas, including parts that the desktop
    // reserves for its bars.
    return captureArea (juce::Desktop::getInstance().getDisplays().getTotalBounds (false));
}

// Reads the root window, so whatever is visible in the area is in the picture, including pop-ups
// lying over the editor. The result is a null image if there is no display, the area is empty or
// the server refuses the request, as it does for an area reaching beyond the screen.
juce::Image EditorWindow::captureArea (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr || area.isEmpty())
    {
        if (display != nullptr)
            XCloseDisplay (display);

        return {};
    }

    XSync (display, False);
    auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                            (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    juce::Image image;

    if (shot != nullptr)
    {
        // The new image is not cleared, since the loops below write each of its pixels.
        image = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (shot, x, y);
                // The shifts fit masks of eight bits per channel with red on top: the pixel
                // 0x336699 gives red 0x33, green 0x66 and blue 0x99.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p & shot->red_mask) >> 16),
                                                           (juce::uint8) ((p & shot->green_mask) >> 8),
                                                           (juce::uint8) (p & shot->blue_mask)));
            }
        }

        XDestroyImage (shot);
    }

    XCloseDisplay (display);
    return image;
}

//==============================================================================
namespace
{
    // One connection per action, closed after the server has taken the events in
    template <typename Action>
    void withDisplay (Action&& action)
    {
        // Without a display the action is skipped silently, and the caller is not told.
        if (auto* display = XOpenDisplay (nullptr))
        {
            action (display);
            XSync (display, False);
            XCloseDisplay (display);
        }
    }
}

void EditorWindow::moveMouse (juce::Point<int> to) const
{
    const auto screen = screenBounds().getPosition() + to;
    // The -1 means the screen the pointer is on. With the window at (100, 50), a target of (10,
    // 20) goes to (110, 70).
    withDisplay ([screen] (Display* display) { XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime); });
}

// Acts wherever the pointer is at the moment. A press outlasts its connection, so it needs a
// matching call with down set to false.
void EditorWindow::holdButton (bool down, int button) const
{
    withDisplay ([down, button] (Display* display)
    {
        XTestFakeButtonEvent (display, (unsigned int) button, down ? True : False, CurrentTime);
    });
}

// Each step is synchronised with the server before the next one connects, which keeps move, press
// and release in order.
void EditorWindow::click (juce::Point<int> at, int button) const
{
    moveMouse (at);
    holdButton (true, button);
    holdButton (false, button);
}

void EditorWindow::holdKey (const char* keyName, bool down) const
{
    withDisplay ([keyName, down] (Display* display)
    {
        // The name is an X keysym name such as "space" or "a". An unknown name, or a key the
        // keyboard lacks, gives code 0 and nothing is sent.
        if (const auto code = XKeysymToKeycode (display, XStringToKeysym (keyName)); code != 0)
            XTestFakeKeyEvent (display, code, down ? True : False, CurrentTime);
    });
}

void EditorWindow::pressKey (const char* keyName) const
{
    holdKey (keyName, true);
    holdKey (keyName, false);
}

void EditorWindow::typeText (const juce::String& text) const
{
    for (const auto character : text)
    {
        if (character == ' ')
        {
            pressKey ("space");
            continue;
        }

        // Letters and digits are their own keysym names, so "P" becomes "p" with Shift held.
        // Punctuation has longer names ("minus" for "-"), so holdKey finds no key for it and the
        // character is left out.
        const char name[] { (char) juce::CharacterFunctions::toLowerCase (character), 0 };
        const auto capital = juce::CharacterFunctions::isUpperCase (character);

        if (capital)
            holdKey ("Shift_L", true);

        pressKey (name);

        if (capital)
            holdKey ("Shift_L", false);
    }
}

std::vector<juce::Rectangle<int>> EditorWindow::otherWindows() const
{
    auto found = windowsOnScreen();
    const auto ours = screenBounds();
    // Our window is recognised by its rectangle alone, so another window with exactly the same
    // bounds is dropped too.
    found.erase (std::remove (found.begin(), found.end(), ours), found.end());
    return found;
}

// Lists the visible direct children of the root window, whose coordinates are therefore screen
// coordinates. The server reports them from bottom to top, and that order is kept.
std::vector<juce::Rectangle<int>> EditorWindow::windowsOnScreen()
{
    std::vector<juce::Rectangle<int>> found;

    withDisplay ([&] (Display* display)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int numChildren = 0;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &numChildren) == 0)
            return;

        for (unsigned int i = 0; i < numChildren; ++i)
        {
            XWindowAttributes attributes {};

            // A window may close between the query and this call; the request then fails and the
            // window is skipped.
            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found.emplace_back (attributes.x, attributes.y, attributes.width, attributes.height);
        }

        if (children != nullptr)
            XFree (children);
    });

    return found;
}

//==============================================================================
namespace
{
    // Each kind of error is logged once: the same few repeat at every window the server maps
    int logXError (Display* display, XErrorEvent* event)
    {
        static std::atomic<juce::uint32> logged[8] {};
        // Error code and request code share one number: error 8 on request 73 gives 8 * 256 + 73 =
        // 2121. X error codes start at 1, so 0 can mark a free slot.
        const auto kind = (juce::uint32) event->error_code << 8 | (juce::uint32) event->request_code;

        for (auto& slot : logged)
        {
            auto seen = slot.load();

            if (seen == kind)
                return 0;

            // Errors may arrive on several threads, so a slot is claimed atomically; if another
            // thread takes it first, the search moves on. Once the eight slots are full, a further
            // kind is printed each time.
            if (seen == 0 && slot.compare_exchange_strong (seen, kind))
                break;
        }

        char text[128] {};
        XGetErrorText (display, event->error_code, text, (int) sizeof (text));
        std::fprintf (stderr, "X error ignored: %s (request %d)\n", text, (int) event->request_code);
        // Returning keeps the process alive, where Xlib's default handler would end it.
        return 0;
    }
}

void prepareDisplayConnection()
{
    // Xlib wants this before its other calls when several threads use it. The error handler set
    // next applies to the whole process, not just to connections opened here.
    XInitThreads();
    XSetErrorHandler (logXError);
}

bool hasDisplay()
{
    // Opening a connection is the test itself: a null name means the display given by the DISPLAY
    // variable.
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    XCloseDisplay (display);
    return true;
}
