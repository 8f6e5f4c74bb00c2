"""Sessions written in the program's own format, grown from one the program saved: the tests
start the program once on a page, quit, and hand the next start a session of many tabs or
another space, as a user's years of browsing would leave it."""

import json
import uuid


def new_id():
    """An id in the form the program writes its own."""
    return str(uuid.uuid4()).upper()


def grow_tabs(path, count, url_of, current=None):
    """Rewrites the session at `path`, saved with one tab, to `count` tabs named Page 0 … in
    order, tab i at `url_of(i)`. `current`, an index, becomes the space's current tab."""
    session = json.loads(path.read_text())
    first = dict(session['tabs'][0], title='Page 0')
    tabs = [first] + [dict(first, id=new_id(), title=f'Page {i}', url=url_of(i)) for i in range(1, count)]
    session['tabs'] = tabs
    if current is not None:
        session['spaces'][0]['activeTab'] = tabs[current]['id']
    path.write_text(json.dumps(session))
    return session


def move_to_new_space(path, name):
    """Rewrites the session at `path` so that its first tab lives in a second space `name`,
    the one on screen at the next start."""
    session = json.loads(path.read_text())
    space = dict(session['spaces'][0], id=new_id(), name=name, activeTab=session['tabs'][0]['id'])
    session['spaces'].append(space)
    session['tabs'][0]['space'] = space['id']
    session['activeSpace'] = space['id']
    path.write_text(json.dumps(session))
    return session
