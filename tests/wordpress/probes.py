"""What each entry is for, shown on the site: one or more probes per entry
whose effect a request or a little PHP can observe.

A probe observes the site twice, once with the snippet-free baseline theme
and once with the entry's theme, and compares. The page fixture (titles,
counts, commenters) is the one php/content.php makes: three posts Alpha,
Beta, Gamma beside WordPress's own "Hello world!", Beta with a featured
image and nine comments, the page "About quillosearch", one draft.
"""

import datetime
import hashlib
import html.parser
import re
import struct
import urllib.parse
import uuid
import zlib
from dataclasses import dataclass
from typing import Callable

from theme import entry_output


@dataclass
class Probe:
    what: str
    observe: Callable  # (run) -> what it saw
    expect: Callable  # (seen, seen on the baseline, run) -> failure text or None


def _output(run, page):
    return "\n".join(entry_output(run.pages[page].body))


def prints(page, expected, what=None):
    """The entry prints exactly expected(run) on the page."""
    def expect(seen, _, run):
        want = expected(run)
        return None if seen == want else f"printed {seen!r}, expected {want!r}"
    return Probe(what or f"prints the expected text on the {page}", lambda run: _output(run, page), expect)


def shows(page, *fragments, what=None):
    """Each fragment (a text, or a function of the run giving one) is in the
    entry's output on the page."""
    def expect(seen, _, run):
        missing = [f for f in (f(run) if callable(f) else f for f in fragments) if f not in seen]
        return f"{missing!r} not in {seen[:300]!r}" if missing else None
    return Probe(what or f"shows the expected fragments on the {page}", lambda run: _output(run, page), expect)


def matches(page, pattern, what=None):
    def expect(seen, _, run):
        return None if re.fullmatch(pattern, seen) else f"printed {seen!r}, expected /{pattern}/"
    return Probe(what or f"prints /{pattern}/ on the {page}", lambda run: _output(run, page), expect)


def changes(what, observe, with_entry, on_baseline):
    """observe(run) gives with_entry with the entry's theme and on_baseline
    with the baseline's: the effect is the entry's, not the site's. Either
    may be a function of the run, where the stack decides."""
    def expect(seen, baseline, run):
        want, before = (v(run) if callable(v) else v for v in (with_entry, on_baseline))
        if baseline != before:
            return f"the baseline gives {baseline!r}, expected {before!r}: the probe shows nothing"
        return None if seen == want else f"gives {seen!r}, expected {want!r}"
    return Probe(what, observe, expect)


def _permalink(key):
    return lambda run: f"{run.site.url}/?p={run.ids[key]}"


def _days_since_founding():
    return (datetime.datetime.now(datetime.timezone.utc).date() - datetime.date(2019, 8, 18)).days


def _today_and_yesterday():
    today = datetime.datetime.now(datetime.timezone.utc).date()
    return {f"{d.year}-{d.month}-{d.day}" for d in (today, today - datetime.timedelta(days=1))}


def _head(body):
    return body.split("</head>", 1)[0]


# -- probes that act on the site -------------------------------------------

_HEAD_ITEMS = ("RSD link", "Windows Live Writer link", "generator", "feed links", "REST link",
               "canonical link", "short link", "admin bar", "JSONP answer")


def _head_items(run):
    return [item for item in _HEAD_ITEMS if item not in run.site.stack.dropped_head_links]


def _head_links(run):
    front = _head(run.pages["front page"].body)
    single = _head(run.pages["single post"].body)
    logged_in = run.site.request("/", cookies=run.cookies).body
    jsonp = run.site.request("/?rest_route=/&_jsonp=quillo")
    return {item: present for item, present in zip(_HEAD_ITEMS, (
        'rel="EditURI"' in front,
        'rel="wlwmanifest"' in front,
        'name="generator"' in front,
        'type="application/rss+xml"' in front,
        'rel="https://api.w.org/"' in front,
        'rel="canonical"' in single,
        "rel='shortlink'" in single,
        'id="wpadminbar"' in logged_in,
        jsonp.status == 200)) if item in _head_items(run)}


def _update_checks(run):
    run.php("delete_site_transient( 'update_core' ); delete_site_transient( 'update_plugins' );"
            " delete_site_transient( 'update_themes' ); echo 'null';")
    size = run.site.http_log.stat().st_size
    run.site.request("/wp-admin/", cookies=run.cookies)
    with open(run.site.http_log) as log:
        log.seek(size)
        calls = log.read()
    return sorted(kind for kind in ("core/version-check", "plugins/update-check", "themes/update-check") if kind in calls)


def _pending_updates(run):
    return run.php("""
        foreach ( array( 'update_core', 'update_plugins', 'update_themes' ) as $name ) {
            set_site_transient( $name, (object) array( 'last_checked' => time(), 'response' => array( 'x' => 1 ) ) );
            $found[ $name ] = null !== get_site_transient( $name );
            delete_site_transient( $name );
        }
        echo json_encode( $found );""")


def _autosave_printed(run):
    return run.php("""
        wp_enqueue_script( 'autosave' );
        ob_start();
        wp_print_scripts();
        echo json_encode( false !== strpos( ob_get_clean(), '/autosave' ) );""")


def _revisions_kept(run):
    return run.php(f"echo json_encode( wp_revisions_to_keep( get_post( {run.ids['beta']} ) ) );")


def _pinged(run):
    return run.php(f"""
        $links = array( home_url( '/?p={run.ids['alpha']}' ), 'http://example.org/outside' );
        $pung = array();
        $id = {run.ids['beta']};
        do_action_ref_array( 'pre_ping', array( &$links, &$pung, $id ) );
        echo json_encode( array_values( $links ) );""")


def _editor(run):
    body = run.pages["new post"].body
    return "block editor" if "block-editor" in body else "classic editor" if 'id="content"' in body else "none"


def _emoji(run):
    return {page: "wp-emoji" in run.pages[page].body or "_wpemojiSettings" in run.pages[page].body
            for page in ("front page", "dashboard")}


def _comment_avatars(run):
    body = run.pages["single post"].body
    return re.findall(r"<img[^>]*avatar[^>]*>", body)


def _avatars_random(seen, _, run):
    # The entry hashes the address itself, with MD5, on every stack.
    alice = hashlib.md5(b"alice@example.org").hexdigest()
    wanted = (f"src='//secure.gravatar.com/avatar/{alice}?d=404' "
              "onerror='javascript:this.src=\"http://127.0.0.1/avatar")
    if not any(wanted in tag for tag in seen):
        return f"no avatar of alice with a random fallback among {seen[:2]!r}"
    admin = hashlib.md5(b"admin@example.com").hexdigest()
    if f"//secure.gravatar.com/avatar/{admin}?d=404" not in run.pages["dashboard"].body:
        return "the administrator's own avatar in the admin bar has no random fallback"
    return None


def _avatars_secure(seen, _, run):
    if not seen or not all(tag.startswith('<img src="https://secure.gravatar.com/avatar/') for tag in seen):
        return f"avatars not from Gravatar's secure host: {seen[:2]!r}"
    # The entry keeps the hash that WordPress made of the address.
    alice = f'<img src="https://secure.gravatar.com/avatar/{run.site.stack.gravatar("alice@example.org")}?s='
    if not any(tag.startswith(alice) for tag in seen):
        return f"no avatar of alice at WordPress's own address among {seen[:2]!r}"
    return None


def _translated_slug(run):
    pages_asked = any(r["host"] == "api.fanyi.baidu.com"
                      for r in run.services.web_requests[run.web_requests_before:])
    slug = run.php("""
        $id = wp_insert_post( array( 'post_title' => '星期天的早晨', 'post_status' => 'publish' ) );
        $slug = get_post( $id )->post_name;
        wp_delete_post( $id, true );
        echo json_encode( $slug );""")
    return {"slug": slug, "asked while pages were served": pages_asked}


def _baidu_submission(run):
    """Publishes a draft as the classic post screen does (the post as it was
    in the global $post), updates it, and publishes another as the block
    editor does (over the REST interface, no global post)."""
    services = run.services
    before = len(services.web_requests)
    classic = run.php("""
        $id = wp_insert_post( array( 'post_title' => 'Pushed', 'post_status' => 'draft' ) );
        try {
            $GLOBALS['post'] = get_post( $id );
            wp_update_post( array( 'ID' => $id, 'post_status' => 'publish' ) );
            $GLOBALS['post'] = get_post( $id );
            wp_update_post( array( 'ID' => $id, 'post_content' => 'Updated.' ) );
            $log = get_template_directory() . '/baiduSubmit.txt';
            echo json_encode( array( 'permalink' => get_permalink( $id ),
                'log' => file_exists( $log ) ? file_get_contents( $log ) : null ) );
        } finally {
            wp_delete_post( $id, true );
        }""")
    classic["sent"] = [r for r in services.web_requests[before:] if r["host"] == "data.zz.baidu.com"]
    draft = run.php("echo json_encode( wp_insert_post( array( 'post_title' => 'Pushed too', 'post_status' => 'draft' ) ) );")
    before = len(services.web_requests)
    try:
        nonce = run.site.request("/wp-admin/admin-ajax.php?action=rest-nonce", cookies=run.cookies).body
        answer = run.site.request(f"/?rest_route=/wp/v2/posts/{draft}", "POST", cookies=run.cookies,
                                  body='{"status":"publish"}',
                                  headers={"Content-Type": "application/json", "X-WP-Nonce": nonce})
        rest = {"status": answer.status, "permalink": f"{run.site.url}/?p={draft}",
                "sent": [r for r in services.web_requests[before:] if r["host"] == "data.zz.baidu.com"]}
    finally:
        run.php(f"wp_delete_post( {draft}, true ); echo 'null';")
    return {"classic": classic, "rest": rest}


def _baidu_submitted(seen, _, run):
    classic, rest = seen["classic"], seen["rest"]
    if len(classic["sent"]) != 1:
        return f"{len(classic['sent'])} submissions for one post published and then updated"
    sent = classic["sent"][0]
    if sent["path"] != "/urls" or sent["query"] != "site=www.quillo.test&token=quillo-token":
        return f"submitted to {sent['path']}?{sent['query']}"
    if sent["body"] != classic["permalink"]:
        return f"submitted {sent['body']!r}, not the post's address {classic['permalink']!r}"
    if not classic["log"] or "提交成功" not in classic["log"] or classic["permalink"] not in classic["log"]:
        return f"the log file holds {classic['log']!r}"
    if rest["status"] != 200 or [r["body"] for r in rest["sent"]] != [rest["permalink"]]:
        return f"publishing from the block editor answered {rest['status']} and submitted {rest['sent']!r}"
    return None


def _png():
    """A one-pixel PNG image."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\x03\x9b\xe5")) + chunk(b"IEND", b""))


def _upload(run):
    nonce = re.search(r'"_wpnonce":"([0-9a-f]+)"', run.site.request("/wp-admin/media-new.php", cookies=run.cookies).body)
    if not nonce:
        return "no upload form"
    boundary = uuid.uuid4().hex
    fields = {"name": "holiday photo.png", "action": "upload-attachment", "_wpnonce": nonce.group(1)}
    body = "".join(f'--{boundary}\r\nContent-Disposition: form-data; name="{k}"\r\n\r\n{v}\r\n' for k, v in fields.items())
    png = _png()
    payload = (body.encode() + f'--{boundary}\r\nContent-Disposition: form-data; name="async-upload"; '
               'filename="holiday photo.png"\r\nContent-Type: image/png\r\n\r\n'.encode()
               + png + f"\r\n--{boundary}--\r\n".encode())
    response = run.site.request("/wp-admin/async-upload.php", "POST", cookies=run.cookies, body=payload,
                                headers={"Content-Type": f"multipart/form-data; boundary={boundary}"})
    answer = re.search(r'"filename":"([^"]*)".*?"id":(\d+)|"id":(\d+).*?"filename":"([^"]*)"', response.body)
    if response.status != 200 or not answer:
        return f"upload answered {response.status}: {response.body[:200]}"
    name = answer.group(1) or answer.group(4)
    run.php(f"wp_delete_attachment( {answer.group(2) or answer.group(3)}, true ); echo 'null';")
    return name


def _mail(run):
    services = run.services
    before = len(services.mail_messages)
    sent = run.php("echo json_encode( wp_mail( 'reader@example.org', 'Quillo test', 'A message.' ) );")
    return {"sent": sent, "smtp": services.mail_messages[before:]}


def _mail_over_smtp(seen, _, run):
    if not seen["sent"] or len(seen["smtp"]) != 1:
        return f"wp_mail gave {seen['sent']!r} and the mail server got {len(seen['smtp'])} messages"
    message = seen["smtp"][0]
    if message["from"] != "<wordpress@quillo.test>" or not message["auth"]:
        return f"sent as {message['from']} (logged in: {message['auth']})"
    if "From: Quillo Test <wordpress@quillo.test>" not in message["data"]:
        return "the sender's name is not in the message"
    return None


def _login_protocols(run):
    old = run.site.request("/wp-login.php", "POST", http10=True, form={"log": "admin", "pwd": "wrong"})
    return {"HTTP/1.0": old.status, "HTTP/1.1": run.pages["log-in page"].status,
            "fatal": "critical error" in old.body}


def _maintenance(run):
    front = run.pages["front page"]
    return {"visitor": front.status, "message shown": "正在维护，请稍后在来" in front.body,
            "administrator": run.site.request("/", cookies=run.cookies).status}


def _search_results(run):
    body = run.pages["search"].body
    return {"post": f'id="post-{run.ids["alpha"]}"' in body, "page": f'id="post-{run.ids["page"]}"' in body}


def _links_in_alpha(run):
    body = run.site.request(f"/?p={run.ids['alpha']}").body
    return {name: (re.search(r'<a href="' + re.escape(address) + r'"[^>]*>', body) or [""])[0]
            for name, address in (("outside", "http://example.org/outside"),
                                  ("inside", f"{run.site.url}/?p=1"),
                                  ("image", "http://example.org/photo.jpg"))}


class _Links(html.parser.HTMLParser):
    """Every link's attributes in the order written; a duplicate attribute
    is kept, as html.parser does."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []

    def handle_starttag(self, name, attrs):
        if name == "a":
            self.links.append(attrs)


# Post Alpha's outside links, each with the rel it was saved with.
_ALPHA_LINKS = {"http://example.org/outside": [], "http://example.org/photo.jpg": [],
                "http://example.org/new-tab": ["noopener"], "http://example.org/sponsor": ["sponsored"],
                "http://example.org/followed": ["external", "nofollow"]}


def _links_as_read(run):
    """Post Alpha's links as a browser reads them: address -> (the first
    value of each attribute, how many rel attributes the tag has)."""
    parser = _Links()
    parser.feed(run.site.request(f"/?p={run.ids['alpha']}").body)
    parser.close()
    links = {}
    for attrs in parser.links:
        first = {}
        for key, value in attrs:
            first.setdefault(key, value or "")
        if "href" in first:
            links[first["href"]] = (first, sum(key == "rel" for key, _ in attrs))
    return links


def _nofollow(seen, _, run):
    for address, saved in _ALPHA_LINKS.items():
        if address not in seen:
            return f"no link to {address}"
        first, rels = seen[address]
        tokens = first.get("rel", "").split()
        if rels != 1 or "nofollow" not in tokens or any(t not in tokens for t in saved):
            return f"the outside link {address} is read as rel={first.get('rel')!r} ({rels} rel attributes)"
        if len(set(tokens)) != len(tokens):
            return f"the outside link {address} names a rel value twice: {first['rel']!r}"
        if first.get("target") != "_blank":
            return f"the outside link {address} does not open in a new tab: {first!r}"
    inside = seen.get(f"{run.site.url}/?p=1")
    if not inside or "nofollow" in inside[0].get("rel", "") or "target" in inside[0]:
        return f"the site's own link became {inside!r}"
    return None


def _image_alt(seen, _, run):
    image = seen["image"]
    if 'alt="Alpha"' not in image or 'title="Alpha"' not in image:
        return f"the link to the image is {image!r}"
    return None


def _ranking(run):
    return re.findall(r'<li class="item tips-top" title="([^"]*)">(<a [^>]*>)?', _output(run, "front page"))


def _ranked(seen, _, run):
    # Most comments first; among equals, whoever comes first in the newest-
    # first list of comments (WordPress's own commenter is the newest).
    names = [name for name, _ in seen]
    want = ["alice", "bob", "A WordPress Commenter", "erin"]
    if names != want:
        return f"ranked {names}, expected {want}"
    if 'href="http://alice.example.org/" rel="nofollow" target="_blank"' not in seen[0][1]:
        return f"alice's link is {seen[0][1]!r}"
    return None


def _image_addresses(run):
    return entry_output(run.pages["category"].body)


def _first_images(seen, _, run):
    # The category Tech: Gamma (no image), Beta (featured), Alpha (an image in its text).
    uploads = f"{run.site.url}/wp-content/uploads/"
    inline = f"{run.site.url}/wp-content/uploads/inline.jpg"
    if len(seen) != 3 or seen[0] != "" or not seen[1].startswith(uploads) or not seen[1].endswith("featured.png") \
            or seen[2] != inline:
        return f"printed {seen!r}"
    return None


def _post_images(seen, _, run):
    # max_comment_user's list comes first, then one image per post of the
    # category: Gamma (none: the default), Beta (featured), Alpha (in its text).
    images = seen[1:]
    default = f"{run.site.url}/wp-content/themes/{run.theme}/static/images/default.jpg"
    if len(images) != 3 or images[0] != default or not images[1].endswith("featured.png") \
            or not images[2].endswith("/uploads/inline.jpg"):
        return f"printed {images!r}"
    return None


# -- the table --------------------------------------------------------------

PROBES = {
    1: [prints("front page", lambda run: "Quillo 测试站")],
    2: [prints("front page", lambda run: "Snippets on trial")],
    3: [prints("front page", lambda run: run.site.url)],
    4: [shows("single post", "Beta")],
    5: [prints("front page", lambda run: f"{run.site.docroot}/wp-content/themes/{run.theme}")],
    6: [prints("front page", lambda run: f"{run.site.url}/wp-content/themes/{run.theme}/style.css")],
    7: [prints("front page", lambda run: f"{run.site.url}/xmlrpc.php")],
    8: [prints("front page", lambda run: f"{run.site.url}/wp-content/themes/{run.theme}")],
    9: [prints("front page", lambda run: run.site.wordpress_version)],
    10: [prints("front page", lambda run: f"{run.site.url}/?feed=atom")],
    11: [prints("front page", lambda run: f"{run.site.url}/?feed=rss2")],
    12: [prints("front page", lambda run: run.site.url)],
    13: [prints("front page", lambda run: "text/html")],
    14: [prints("front page", lambda run: "UTF-8")],
    15: [shows("front page", "Project home")],
    16: [shows("front page", "Project home", "About quillosearch")],
    17: [shows("front page", lambda run: f'class="current-cat"', lambda run: f'<a href="{run.site.url}">Home</a>',
               ">Tech</a>", ">生活</a>")],
    18: [shows("front page", 'class="nav-link ajax-link"', ">Top item</a>", 'id="menu-item-')],
    19: [prints("single post", lambda run: "Beta")],
    20: [shows("single post", "<p>Beta has a featured image and comments.</p>")],
    21: [prints("single post", _permalink("beta"))],
    22: [Probe("the loop runs once per post on the front page",
               lambda run: _output(run, "front page").count("<!-- 循环的文章html -->"),
               lambda seen, _, run: None if seen == 3 else f"ran {seen} times for 3 posts")],
    23: [Probe("a search that finds nothing says so",
               lambda run: "\n".join(entry_output(run.site.request("/?s=nowhere-to-be-found").body)),
               lambda seen, _, run: None if "<p>对叭起，这里暂时没有内容</p>" in seen and "循环的文章" not in seen
               else f"printed {seen!r}")],
    24: [shows("front page", "<!DOCTYPE html>", "<head>", what="pulls in header.php")],
    25: [shows("front page", 'id="sidebar"', 'role="search"', what="pulls in sidebar.php")],
    26: [shows("front page", "</body>", what="pulls in footer.php")],
    27: [shows("single post", 'class="comment-list"', "Comment 0 by alice", 'id="commentform"',
               what="pulls in comments.php")],
    28: [prints("single post", lambda run: "01-02-24")],
    29: [shows("category", "#comments", "9 Comments")],
    30: [shows("single post", ">Tech</a>")],
    31: [prints("single post", lambda run: "admin")],
    32: [prints("single post", lambda run: str(run.ids["beta"]))],
    33: [Probe("the administrator gets an edit link",
               lambda run: "\n".join(entry_output(run.site.request(f"/?p={run.ids['beta']}", cookies=run.cookies).body)),
               lambda seen, _, run: None if f"post.php?post={run.ids['beta']}&#038;action=edit" in seen
               else f"printed {seen!r}")],
    34: [Probe("lists the visible blogroll link only",
               lambda run: _output(run, "front page"),
               lambda seen, _, run: None if "Visible link" in seen and "Hidden link" not in seen
               else f"printed {seen[:300]!r}")],
    35: [shows("front page", "About quillosearch", "Sample Page")],
    36: [shows("front page", ">Tech</a>", ">生活</a>")],
    37: [shows("single post", ">Gamma</a>", _permalink("gamma"))],
    38: [shows("single post", ">Alpha</a>", _permalink("alpha"))],
    39: [shows("front page", 'id="wp-calendar"')],
    40: [shows("front page", "January 2024")],
    41: [shows("front page", "paged=2")],
    42: [prints("search", lambda run: "quillosearch")],
    43: [prints("front page", lambda run: "Message")],
    44: [Probe("the administrator gets a link to the dashboard",
               lambda run: "\n".join(entry_output(run.site.request("/", cookies=run.cookies).body)),
               lambda seen, _, run: None if f'{run.site.url}/wp-admin/' in seen else f"printed {seen!r}")],
    45: [shows("front page", "wp-login.php", "Log in")],
    47: [matches("front page", r"\d+\.\d{3}")],
    48: [matches("front page", r"[1-9]\d*")],
    62: [prints("front page", lambda run: "4")],
    63: [prints("front page", lambda run: "1")],
    64: [prints("front page", lambda run: "10")],
    65: [Probe("counts the days since the founding date",
               lambda run: _output(run, "front page"),
               lambda seen, _, run: None if seen in {str(_days_since_founding()), str(_days_since_founding() - 1)}
               else f"printed {seen!r}, {_days_since_founding()} days have passed")],
    66: [prints("front page", lambda run: "2")],
    67: [prints("front page", lambda run: "2")],
    68: [prints("front page", lambda run: "3")],
    69: [prints("front page", lambda run: "1")],
    70: [prints("front page", lambda run: "1")],
    71: [Probe("shows the day of the last change (WordPress's own posts, made today)",
               lambda run: _output(run, "front page"),
               lambda seen, _, run: None if seen in _today_and_yesterday() else f"printed {seen!r}")],
    72: [changes("takes the links and generator out of the head, hides the admin bar, refuses JSONP",
                 _head_links, lambda run: dict.fromkeys(_head_items(run), False),
                 lambda run: dict.fromkeys(_head_items(run), True))],
    73: [changes("no pending core, plugin or theme update is found", _pending_updates,
                 {"update_core": False, "update_plugins": False, "update_themes": False},
                 {"update_core": True, "update_plugins": True, "update_themes": True})],
    74: [changes("the dashboard checks for no updates", _update_checks,
                 [], ["core/version-check", "plugins/update-check", "themes/update-check"])],
    75: [changes("the autosave script is not printed", _autosave_printed, False, True)],
    76: [changes("no revisions are kept", _revisions_kept, 0, -1)],
    77: [Probe("pings outside links only",
               _pinged,
               lambda seen, base, run: None if seen == ["http://example.org/outside"]
               and len(base) == 2 else f"kept {seen!r} (baseline {base!r})")],
    78: [changes("the new-post screen has the classic editor", _editor, "classic editor", "block editor")],
    80: [changes("no emoji script on the front page or the dashboard", _emoji,
                 {"front page": False, "dashboard": False}, {"front page": True, "dashboard": True})],
    81: [Probe("avatars fall back to a random picture", _comment_avatars, _avatars_random)],
    82: [Probe("prints each post's image: featured, else the first in its text", _image_addresses, _first_images)],
    83: [changes("a Chinese title gets its slug from the translation; pages ask nothing",
                 _translated_slug, {"slug": "sunday-morning", "asked while pages were served": False},
                 {"slug": urllib.parse.quote("星期天的早晨").lower(), "asked while pages were served": False})],
    84: [shows("single post", "post_navigation_prev", _permalink("alpha"), 'title="Alpha" rel="prev"',
               lambda run: f"background-image: url({run.site.url}/wp-content/uploads/inline.jpg)")],
    85: [shows("single post", "post_navigation_next", _permalink("gamma"), 'title="Gamma" rel="next"')],
    86: [Probe("shows the other posts of the post's categories",
               lambda run: re.findall(r'<a title="([^"]*)" href="[^"]*">', _output(run, "single post")),
               lambda seen, _, run: None if sorted(set(seen)) == ["Alpha", "Gamma"]
               else f"cards for {seen!r}")],
    87: [Probe("outside links get nofollow, the site's own do not", _links_as_read, _nofollow)],
    88: [Probe("links to images get the post's title as alt and title", _links_in_alpha, _image_alt)],
    89: [changes("a search lists posts, not pages", _search_results,
                 {"post": True, "page": False}, {"post": True, "page": True})],
    90: [changes("visitors get 503 and the notice, the administrator the site", _maintenance,
                 {"visitor": 503, "message shown": True, "administrator": 200},
                 {"visitor": 200, "message shown": False, "administrator": 200})],
    91: [changes("an HTTP 1.0 log-in POST is refused, the HTTP 1.1 log-in page is not", _login_protocols,
                 {"HTTP/1.0": 403, "HTTP/1.1": 200, "fatal": False},
                 {"HTTP/1.0": 200, "HTTP/1.1": 200, "fatal": False})],
    92: [Probe("mail goes out over SMTP with the configured sender", _mail, _mail_over_smtp)],
    93: [Probe("a newly published post is submitted and logged", _baidu_submission, _baidu_submitted)],
    94: [Probe("an upload is named after its time",
               _upload,
               lambda seen, base, run: None if re.fullmatch(r"\d{16}\.png", seen or "")
               and base == "holiday-photo.png" else f"named {seen!r} (baseline {base!r})")],
    95: [changes("a search lists posts, not pages", _search_results,
                 {"post": True, "page": False}, {"post": True, "page": True})],
    96: [Probe("avatars come from Gravatar's secure host", _comment_avatars, _avatars_secure)],
    97: [shows("front page", '<ul class="no-bullet thumbnails jr_col_3">', _permalink("beta"),
               'title="图片来源:Beta"', "featured-150x150.png")],
    98: [Probe("ranks the commenters, the administrator left out", _ranking, _ranked),
         Probe("finds each post's image, else the theme's default", _image_addresses, _post_images)],
}
